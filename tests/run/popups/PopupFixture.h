#pragma once

#include "application/Controller.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/ui/UiFactory.h"
#include "content/ContentLibrary.h"
#include "run/RunFixture.h"
#include "run/popups/RunPopups.h"

namespace run_test {

// The run scene in MENU with the popups built under a canvas of their own.
struct PopupFixture : RunFixture {
    platform::Object* canvas = nullptr;
    Kestrow::Application::RunPopups* popups = nullptr;

    explicit PopupFixture(uint32_t seed = 1) : RunFixture(seed) {
        content::registerContent(game.engine().resources());
        canvas = Kestrow::Application::Ui::UiFactory::MakeCanvas(game.engine(), "PopupCanvas", 10);
        popups = Kestrow::Application::BuildRunPopups(game.engine(), canvas, sc);
        game.frames(2);
    }
    int diamonds() { return root().dao->GameData.diamond; }
    // Path of a widget under the popups' holder.
    static std::string at(std::string_view rest) { return "PopupCanvas/RunPopups/" + std::string(rest); }
    bool tap(std::string_view rest) { return game.tap(at(rest)); }
};

}  // namespace run_test
