/*
 * Finds the name a player reads for a ball. The ball's oid picks an English name from a fixed
 * table, and that name is then the lookup key for the player's language. Oids count from 1 and the
 * table from 0, so the order of the entries decides which ball gets which name. A ball outside the
 * table keeps the name it already carries.
 */
#include "application/misc/BallName.h"

#include <iterator>

#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/misc/KsBall.h"

namespace Kestrow::Application::Misc {

namespace {
// The ball table's English names (column name_en) in level order; the table test keeps them equal.
constexpr std::string_view kKeys[] = {
    I18NManager::Key("Origin Ball"),
    I18NManager::Key("Wow Face"),
    I18NManager::Key("Bubble Gum"),
    I18NManager::Key("Sky Stripes"),
    I18NManager::Key("Mint Drop"),
    I18NManager::Key("Tabby Kitty"),
    I18NManager::Key("Snow Bunny"),
    I18NManager::Key("Teddy Bear"),
    I18NManager::Key("Baseball"),
    I18NManager::Key("Beach Ball"),
    I18NManager::Key("Basketball"),
    I18NManager::Key("Tennis Ball"),
    I18NManager::Key("Little Alien"),
    I18NManager::Key("Sleepy Sprout"),
    I18NManager::Key("Cool Cat"),
    I18NManager::Key("Checker Ball"),
    I18NManager::Key("Watermelon"),
    I18NManager::Key("Little Devil"),
    I18NManager::Key("Little Angel"),
    I18NManager::Key("Robo Ball"),
    I18NManager::Key("Party Ball"),
    I18NManager::Key("Candy Swirl"),
    I18NManager::Key("Zigzag Ball"),
    I18NManager::Key("Little Prince"),
    I18NManager::Key("Saturn"),
    I18NManager::Key("Cyclops"),
    I18NManager::Key("Propeller Pal"),
    I18NManager::Key("Ribbon Ball"),
    I18NManager::Key("Unicorn"),
    I18NManager::Key("Snowman"),
    I18NManager::Key("Punk Rocker"),
    I18NManager::Key("Pixie"),
    I18NManager::Key("Crystal Cutie"),
    I18NManager::Key("Ruby King"),
    I18NManager::Key("Emerald Angel"),
    I18NManager::Key("Thunder Bolt"),
    I18NManager::Key("Fire Demon"),
    I18NManager::Key("Big Wave"),
    I18NManager::Key("Frost Wizard"),
    I18NManager::Key("Star Angel"),
    I18NManager::Key("DJ Ball"),
    I18NManager::Key("Cosmic Cyclops"),
    I18NManager::Key("Baby Dragon"),
    I18NManager::Key("Pharaoh"),
    I18NManager::Key("Galaxy Planet"),
    I18NManager::Key("Amethyst Unicorn"),
    I18NManager::Key("Mecha Wing"),
    I18NManager::Key("Rock Star"),
    I18NManager::Key("Golden Emperor"),
    I18NManager::Key("Superstar Football"),
};
// A table of any other length stops the build, which lets Key check an oid against kBallCount
// alone before indexing.
static_assert(std::size(kKeys) == KsConfig::kBallCount, "one English name per ball");
}  // namespace

std::string_view BallName::Key(int oid) {
    // Both ends are checked before the subtraction: oid 0, a ball's default, would otherwise index
    // entry -1.
    if (oid < 1 || oid > KsConfig::kBallCount) return {};
    // Oid 1 reads entry 0 and oid 50 reads entry 49.
    return kKeys[oid - 1];
}

std::string BallName::Text(const KsBall& ball) {
    const std::string_view key = Key(ball.oid);
    // An empty key means the oid has no table entry, so no translation is looked up.
    if (key.empty()) return ball.name;
    return I18NManager::Instance().GetValue(key);
}

}  // namespace Kestrow::Application::Misc
