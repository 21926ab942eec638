/*
 * Turns a ball into the sentence shown to the player. Text asks Key for the English sentence
 * belonging to the ball's oid, then either passes that sentence to I18NManager as the lookup key
 * or falls back to the ball's own desc. The English sentences sit in a constant table addressed by
 * position, so the order of its rows ties each sentence to its ball. Nothing is cached here: the
 * language is read again on each call.
 */
#include "application/misc/BallDescription.h"

#include <iterator>

#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/misc/KsBall.h"

namespace Kestrow::Application::Misc {

namespace {
// In the order of KsConfig::ballDescs, each saying what its Chinese sentence says.
constexpr std::string_view kKeys[] = {
    I18NManager::Key("Where every magical ball begins"),
    I18NManager::Key("Always wide-eyed with wonder"),
    I18NManager::Key("Pink bubble gum covered in sweet dots"),
    I18NManager::Key("Blue and white stripes, like a clear sky"),
    I18NManager::Key("A winking mint with a white band"),
    I18NManager::Key("An orange striped kitty. Meow!"),
    I18NManager::Key("A white bunny with tall ears"),
    I18NManager::Key("A fluffy brown bear who loves hugs"),
    I18NManager::Key("A white baseball with red stitches"),
    I18NManager::Key("Red and blue, the star of every beach"),
    I18NManager::Key("An orange basketball that never misses"),
    I18NManager::Key("A fuzzy yellow-green tennis ball"),
    I18NManager::Key("A green visitor from space with antennae"),
    I18NManager::Key("A sleepyhead with a fresh leaf on top"),
    I18NManager::Key("A purple cat in cool sunglasses"),
    I18NManager::Key("Red and white checks and a big smile"),
    I18NManager::Key("A cool summer watermelon, tongue out"),
    I18NManager::Key("A little red devil with tiny horns"),
    I18NManager::Key("A little angel with a halo, fast asleep"),
    I18NManager::Key("A robot with an antenna that finds its way home"),
    I18NManager::Key("Put on a party hat and let's celebrate!"),
    I18NManager::Key("Round and round in a pink swirl"),
    I18NManager::Key("Wrapped in a purple zigzag"),
    I18NManager::Key("A little purple prince with a golden crown"),
    I18NManager::Key("A tiny planet wearing a ring"),
    I18NManager::Key("A little green monster with one big eye"),
    I18NManager::Key("A propeller on top: off it flies!"),
    I18NManager::Key("A red gift tied with a white ribbon and bow"),
    I18NManager::Key("A dreamy unicorn with a golden horn"),
    I18NManager::Key("A little snowman in a black top hat"),
    I18NManager::Key("A punk with a mohawk and sunglasses"),
    I18NManager::Key("A mint-green pixie flapping tiny wings"),
    I18NManager::Key("A sparkling ice-blue crystal, oh so cute"),
    I18NManager::Key("A cool ruby king wearing a crown"),
    I18NManager::Key("An emerald angel with a halo, quietly napping"),
    I18NManager::Key("Crackling with yellow lightning"),
    I18NManager::Key("A horned fire demon, ablaze all over"),
    I18NManager::Key("A deep blue wave curling into white foam"),
    I18NManager::Key("A little frost wizard in a pointed hat"),
    I18NManager::Key("A starry angel with wings and a halo"),
    I18NManager::Key("A DJ spinning records in headphones"),
    I18NManager::Key("A cosmic eye wide open in a purple swirl"),
    I18NManager::Key("A little winged dragon with a big temper"),
    I18NManager::Key("A golden pharaoh wearing a crown"),
    I18NManager::Key("A galaxy planet with a pink ring"),
    I18NManager::Key("An amethyst with a unicorn horn"),
    I18NManager::Key("A steel mecha with wings to fly"),
    I18NManager::Key("A rock star sticking its tongue out"),
    I18NManager::Key("A golden emperor, crowned, with golden wings spread"),
    I18NManager::Key("A football that sings, dances and raps"),
};
// The array takes its size from its rows, so a forgotten or surplus sentence stops the build here.
// Key relies on this, because it checks oid against kBallCount and not against the table itself.
// Two swapped rows still compile and would give both balls the wrong text.
static_assert(std::size(kKeys) == KsConfig::kBallCount, "one English sentence per built-in description");
}  // namespace

std::string_view BallDescription::Key(int oid) {
    // Oids count from 1 and rows from 0: oid 1 reads row 0 and oid 50 reads row 49, while 0 and 51
    // are turned away before the subtraction could index outside the table.
    if (oid < 1 || oid > KsConfig::kBallCount) return {};
    // The view points at constant data that lasts as long as the program, so callers may keep it.
    return kKeys[oid - 1];
}

std::string BallDescription::Text(const KsBall& ball) {
    const I18NManager& i18n = I18NManager::Instance();
    const std::string_view key = Key(ball.oid);
    // The empty key has to be caught before the lookup: a ball with an oid outside the table, such
    // as 51, shows its own desc in every language. Chinese takes the same path because desc
    // already holds that sentence.
    if (key.empty() || i18n.Language() == I18NManager::chinese) return ball.desc;
    return i18n.GetValue(key);
}

}  // namespace Kestrow::Application::Misc
