/*
 * Checks that a label passes its key's translation to the target callback on the first Start, not
 * at construction, and writes nothing on later ones.
 */
#include "application/LocalizationText.h"

#include <gtest/gtest.h>

#include "application/I18NManager.h"

using Kestrow::Application::I18NManager;
using Kestrow::Application::LocalizationText;

TEST(LocalizationText_Start, SetsTranslationOnceOnFirstFrame) {
    I18NManager::Instance().Load(I18NManager::french);
    std::string shown = "untouched";
    int writes = 0;
    LocalizationText label("RESTART", [&](const std::string& s) {
        shown = s;
        ++writes;
    });
    EXPECT_EQ(shown, "untouched");  // nothing before the first frame
    label.Start();
    EXPECT_EQ(shown, "REJOUER");
    // A second lookup would replace REJOUER and raise writes to 2.
    label.key = "BACK";
    label.Start();
    EXPECT_EQ(shown, "REJOUER");
    EXPECT_EQ(writes, 1);
    // The manager is one shared instance, so French would otherwise stay loaded for later tests in
    // this process.
    I18NManager::Instance().Load(I18NManager::english);
}

TEST(LocalizationText_Start, DefaultKeyAndMissingWidgetAreSafe) {
    LocalizationText unbound;
    EXPECT_EQ(unbound.key, " ");
    // With no target there is nothing to call, yet the label must still count as started.
    unbound.Start();
    EXPECT_TRUE(unbound.HasStarted());

    std::string shown;
    LocalizationText late;
    late.SetTarget([&](const std::string& s) { shown = s; });
    late.Start();
    EXPECT_EQ(shown, " ");  // an untranslated key shows itself
}
