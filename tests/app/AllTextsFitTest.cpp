// Every text the player can see, in every language, fits its box on the reference screen and on a
// small phone: laid out as the renderer lays it out, at no less than the smallest readable share
// of its designed size.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "content/ContentLibrary.h"
#include "framework/entities/Button.h"
#include "framework/popups/Popup.h"
#include "framework/screens/Screen.h"
#include "hub/HubScene.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/gl/LabelLayout.h"
#include "platform/gl/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "run/RunScene.h"
#include "support/TestGame.h"

namespace {

using Kestrow::Application::I18NManager;

// Width and height are in pixels; Canvas::scaleFactor turns them into pixels per canvas unit.
struct ScreenSize {
    int width, height;
};
// The second size is exactly a third of the first in both directions, so the shape stays the same
// and only the pixels per letter shrink. scan goes through the sizes in this order.
constexpr ScreenSize kScreens[] = {{1080, 1920}, {360, 640}};

// Collects every visible label that does not fit, once per language, place and text.
class FitCheck {
public:
    // The rasterizer is kept by reference and used by every later scan, so it has to outlive the
    // check.
    explicit FitCheck(platform::TextRasterizer& text) : text_(text) {}

    // Walks the active and the persistent scene together, so labels on objects that outlive a
    // scene load are checked too. Nothing is drawn or resized: each canvas is only asked for its
    // scale at each size, and the labels are laid out for that scale.
    void scan(platform::Engine& engine, const std::string& language, const std::string& where) {
        std::vector<platform::Object*> roots;
        engine.activeScene().rootObjects(roots);
        engine.persistentScene().rootObjects(roots);
        for (platform::Object* root : roots) {
            auto* canvas = root->getComponent<platform::Canvas>();
            // The walk starts only at active roots that carry a Canvas themselves, as the scale
            // for everything below comes from it.
            if (!canvas || !root->activeInHierarchy()) continue;
            for (const ScreenSize& s : kScreens)
                visit(*root, canvas->scaleFactor(s.width, s.height), s, language, where);
        }
        // Counts views, not screen sizes: one call adds one here, while a label visible at both
        // sizes adds two to labels_.
        ++scans_;
    }
    const std::vector<std::string>& faults() const { return faults_; }
    int labels() const { return labels_; }
    int scans() const { return scans_; }

private:
    // Goes down the tree depth first with the root canvas's scale. A hidden object ends the walk
    // for its whole subtree, while an object without a visible label still has its children
    // visited.
    void visit(platform::Object& o, float scale, ScreenSize screen, const std::string& language,
               const std::string& where) {
        if (!o.activeInHierarchy() || o.isDestroyed()) return;
        // An enabled group that is all but transparent hides everything under it, so the subtree
        // is left out; a disabled group has no say.
        if (auto* g = o.getComponent<platform::CanvasGroup>();
            g && g->isActiveAndEnabled() && g->alpha <= 0.002f)
            return;
        auto* label = o.getComponent<platform::Label>();
        auto* rt = o.getComponent<platform::RectTransform>();
        if (visible(label) && rt) check(*label, *rt, scale, screen, language, where);
        for (platform::Transform* child : o.transform().children())
            visit(child->object(), scale, screen, language, where);
        // Where texts sit among their neighbours is the same in canvas units on any screen.
        if (scale == 1.0f) overlaps(o, scale, language, where);
    }

    // Takes null, so callers can pass the result of getComponent straight in.
    static bool visible(const platform::Label* label) {
        return label && label->isActiveAndEnabled() && !label->text.empty() && label->color.a > 0.0f;
    }
    // The same hiding rule as in visit, needed again because overlaps looks at the children before
    // visit's own tests could drop them.
    static bool shown(const platform::Object& o) {
        if (!o.activeInHierarchy() || o.isDestroyed()) return false;
        auto* g = o.getComponent<platform::CanvasGroup>();
        return !g || !g->isActiveAndEnabled() || g->alpha > 0.002f;
    }
    // Strict comparisons: boxes that only touch do not intersect. A box from 0 to 10 and one
    // starting at 10 pass, as 10 < 10 is false.
    static bool intersect(const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // Where a label's letters are, in canvas units: its laid-out block less the empty band of
    // the line box above capitals and below the baseline, and a unit of outline at the sides.
    bool inkOf(const platform::Label& label, float scale, platform::Rect& out) {
        auto* rt = label.object().getComponent<platform::RectTransform>();
        // The fit is measured in screen pixels for this scale; without a RectTransform there is no
        // box to lay out in and so no ink.
        const platform::TextFit* fit =
            rt ? platform::LabelLayout::fit(text_, label, rt->size(), scale) : nullptr;
        if (!fit) return false;
        const platform::Vec2 stretch = rt->canvasScale();
        // Dividing by the scale brings pixels back to canvas units, and the stretch adds the
        // object's own scaling: 90 px at scale 1 on an object stretched by 2 covers 180 units.
        out = platform::LabelLayout::place(label, rt->canvasRect(), fit->width / scale * stretch.x,
                                           fit->height / scale * stretch.y);
        // The band is 18% of the letter size, taken off above and below. For 50 px letters at
        // scale 1 without stretch that is 9 units a side, so a block 60 high counts as 42.
        const float band = 0.18f * fit->pixelSize / scale * stretch.y;
        out = {out.x + 1.0f, out.y + band, out.width - 2.0f, out.height - 2.0f * band};
        return true;
    }

    // Texts side by side must not run into each other, nor under a button beside them (a close
    // button in a popup's corner).
    void overlaps(const platform::Object& parent, float scale, const std::string& language,
                  const std::string& where) {
        // Only direct children of one parent are compared with each other; visit calls this for
        // each object it reaches, so every level gets its own pass.
        std::vector<const platform::Label*> labels;
        std::vector<const platform::Object*> buttons, icons;
        for (platform::Transform* c : parent.transform().children()) {
            const platform::Object& o = c->object();
            if (!shown(o)) continue;
            if (auto* l = o.getComponent<platform::Label>(); visible(l)) labels.push_back(l);
            // Nearly transparent images and those without a sprite name do not count as icons, nor
            // does the glow, which texts may overlap.
            if (auto* i = o.getComponent<platform::Image>(); i && i->isActiveAndEnabled() &&
                                                             i->color.a > 0.05f && !i->sprite.empty() &&
                                                             i->sprite != "UI/glow")
                icons.push_back(&o);
            // One child can be in several lists, for example a button with a label of its own; the
            // loops below therefore skip the label's own object.
            if (o.getComponent<platform::Selectable>() || o.getComponent<Kestrow::Entities::Button>())
                buttons.push_back(&o);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            platform::Rect a;
            if (!inkOf(*labels[i], scale, a)) continue;
            // Starting at i + 1 tests each pair once and never a label against itself; the fault
            // is reported under the earlier of the two.
            for (size_t j = i + 1; j < labels.size(); ++j) {
                platform::Rect b;
                if (inkOf(*labels[j], scale, b) && intersect(a, b))
                    report(language, where, *labels[i], "runs into \"" + labels[j]->text + "\"");
            }
            for (const platform::Object* button : buttons) {
                if (button == &labels[i]->object()) continue;
                const platform::Rect b = button->getComponent<platform::RectTransform>()->canvasRect();
                if (intersect(a, b)) report(language, where, *labels[i], "runs under " + button->path());
            }
            // An icon beside the text (a lock, a star, a coin); text centred on an image is
            // written on it.
            for (const platform::Object* icon : icons) {
                if (icon == &labels[i]->object()) continue;
                const platform::Rect b = icon->getComponent<platform::RectTransform>()->canvasRect();
                // The centre decides: with an icon from 0 to 100 across, a text from 20 to 80 is
                // written on it, while one from 90 to 150 has its centre at 120 and is reported if
                // their heights meet as well.
                if (!b.contains(a.center()) && intersect(a, b))
                    report(language, where, *labels[i], "runs into " + icon->path());
            }
        }
    }

    void report(const std::string& language, const std::string& where, const platform::Label& label,
                const std::string& what) {
        // The key includes the neighbour, so one label can be reported against several. It leaves
        // out the view, so a fault seen again in a later view keeps only the first one's name.
        const std::string key = language + "|" + label.object().path() + "|" + label.text + "|" + what;
        if (!seen_.insert(key).second) return;
        faults_.push_back(language + " [" + where + "] " + label.object().path() + ": \"" + label.text +
                          "\" " + what);
    }

    // A label passes only if its text fits the box and has not been shrunk below the readable
    // share of its design size. With no layout at all it fails.
    void check(const platform::Label& label, const platform::RectTransform& rt, float scale,
               ScreenSize screen, const std::string& language, const std::string& where) {
        ++labels_;
        const platform::Vec2 size = rt.size();
        const platform::TextFit* fit = platform::LabelLayout::fit(text_, label, size, scale);
        const float design = platform::LabelLayout::designPixels(label, scale);
        // Half a pixel of slack absorbs rounding of the letter size: where the smallest readable
        // size is 20 px, 19.5 still passes.
        const bool readable = fit && fit->pixelSize + 0.5f >= design * platform::Label::kMinFitScale;
        if (fit && fit->fits && readable) return;
        // The screen size is not in the key, so a label failing on both is listed once, with the
        // size that failed first.
        const std::string key = language + "|" + label.object().path() + "|" + label.text;
        if (!seen_.insert(key).second) return;
        std::ostringstream line;
        // The box is in canvas units and is turned into pixels here, to compare with the fit's
        // figures: 300 units at a scale of one third read as 100 px.
        line << language << " " << screen.width << "x" << screen.height << " [" << where << "] "
             << label.object().path() << ": \"" << label.text << "\" box " << std::lround(size.x * scale)
             << "x" << std::lround(size.y * scale) << " px";
        if (fit)
            line << " needs " << fit->width << "x" << fit->height << " px at " << fit->pixelSize << " of "
                 << std::lround(design) << " px (" << fit->lines << " lines)";
        faults_.push_back(line.str());
    }

    platform::TextRasterizer& text_;
    std::vector<std::string> faults_;
    // Shared by check and report, and kept over all scans, so a text that fails for both players
    // is listed only for the first.
    std::set<std::string> seen_;
    int labels_ = 0;
    int scans_ = 0;
};

// Shows every popup and screen of the active scene in turn and scans each, then the scene as left.
void scanScene(testing_support::TestGame& game, FitCheck& check, const std::string& language,
               const std::string& scene) {
    platform::Engine& engine = game.engine();
    check.scan(engine, language, scene);
    std::vector<platform::Object*> roots;
    engine.activeScene().rootObjects(roots);
    std::vector<Kestrow::Popups::Popup*> popups;
    std::vector<Kestrow::Screens::Screen*> screens;
    for (platform::Object* root : roots) {
        root->getComponentsInChildren(popups, true);
        root->getComponentsInChildren(screens, true);
    }
    for (Kestrow::Popups::Popup* p : popups) {
        // A popup that is already open is scanned as it stands and left open; only those opened
        // here are hidden again, so the scene keeps its own state.
        const bool shown = p->states.create;
        if (!shown) p->Show();
        // The wait lets the popup get past its first frame before it is measured, and the one
        // after Hide keeps it out of the next popup's scan.
        game.seconds(1.0);
        check.scan(engine, language, scene + " " + p->object().path());
        if (!shown) p->Hide();
        game.seconds(0.6);
    }
    for (Kestrow::Screens::Screen* s : screens) {
        // A screen already up is neither scanned again nor hidden, which leaves the scene's own
        // screen in place.
        if (s->states.create) continue;
        s->Show();
        game.seconds(1.0);
        check.scan(engine, language, scene + " " + s->object().path());
        s->Hide();
        game.seconds(0.6);
    }
}

// The run as played: start, a death that earns the revive offer, the offer running out, the
// finish screen with its texts filled in.
void PlayToTheFinish(testing_support::TestGame& game, FitCheck& check, const std::string& language,
                     const std::string& where) {
    using State = Kestrow::Application::Controller::State;
    auto* root = Kestrow::Application::Controller::instance;
    if (!game.tap("Canvas/Menu/Buttom/Play")) return;
    game.seconds(1.0);
    check.scan(game.engine(), language, where + " playing");
    // The score has to be set before the change to LOSE, since the offer depends on what the run
    // earned.
    root->counter->values.score.current = 500;
    root->ChangeState(State::LOSE);
    game.seconds(1.0);
    check.scan(game.engine(), language, where + " revive");
    // Nobody taps the offer, so time alone leads from it to the finish screen.
    game.seconds(6.0);
    check.scan(game.engine(), language, where + " finish");
}

// A player far into the game: endless open, big amounts, many places filled.
void Veteran(testing_support::TestGame&) {
    // Works through the global controller, so it may run only once a TestGame exists, and before
    // the scene loads, so that the scene is built from these values.
    auto* root = Kestrow::Application::Controller::instance;
    Kestrow::GameDataModel& d = root->dao->GameData;
    d.gold = 987654321.0;
    d.diamond = 123456;
    d.level = 36;
    d.playerLevel = 28;
    d.ticketCount = 12;
    // Twelve places, with one 0 among them to keep an empty place in view beside the filled ones.
    d.plantLvs = {36, 35, 34, 33, 30, 28, 25, 22, 20, 18, 0, 101};
    root->counter->values.level = 88;
    root->counter->values.score.best = 98765;
    root->counter->values.score.endlessBest = 45678;
    root->counter->values.endlessBestDistance = 45678;
}

TEST(AllTextsFit, EveryLanguageOnTheReferenceAndASmallScreen) {
    platform::TextRasterizer text;
    // Without fonts no text can be measured, so the test is skipped rather than passed.
    if (!text.available()) GTEST_SKIP() << "no fonts installed (scripts/setup.sh)";
    // One check serves all languages and players, so the test goes through everything and reports
    // all faults together at the end.
    FitCheck check(text);
    struct Player {
        const char* name;
        void (*setUp)(testing_support::TestGame&);
    };
    const Player players[] = {{"new player", nullptr}, {"veteran", Veteran}};
    for (const char* language : I18NManager::allLanguages) {
        for (const Player& player : players) {
            // The language is loaded before the game and its scenes are made, so texts filled in
            // while they are built are already in it.
            I18NManager::Instance().Load(language);
            // A new game for each language and player, so no popup, screen or record carries over
            // from the one before.
            testing_support::TestGame game;
            content::registerContent(game.engine().resources());
            Kestrow::Application::RegisterHubScene(game.engine());
            Kestrow::Application::RegisterRunScene(game.engine());
            if (player.setUp) player.setUp(game);
            const std::string who = std::string(" (") + player.name + ")";
            game.engine().scenes().load("Menu");
            game.seconds(1.0);
            scanScene(game, check, language, "Menu" + who);
            game.engine().scenes().load("Application");
            game.seconds(1.0);
            scanScene(game, check, language, "Application" + who);
            // Comes last, because it leaves the scene on the finish screen of a played run.
            PlayToTheFinish(game, check, language, "Application" + who);
        }
    }
    // The manager is shared by the whole process and still holds the last language of the loop, so
    // it is reloaded before other tests use it.
    I18NManager::Instance().Reload();
    std::ostringstream all;
    for (const std::string& f : check.faults()) all << "\n  " << f;
    EXPECT_TRUE(check.faults().empty()) << check.faults().size() << " texts do not fit (of " << check.labels()
                                        << " checked in " << check.scans() << " views):" << all.str();
}

}  // namespace
