#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "run/Element.h"

namespace platform {
class Image;
}  // namespace platform

namespace Kestrow::Application {

// Retextures the run's shared materials for the current colour theme; pieces take their
// texture from these when they are made.
class UICorlorController : public platform::Component {
public:
    platform::Material* menuMaterial = nullptr;
    platform::Material* fontMaterial = nullptr;
    std::vector<platform::Color> colors;  // one UI colour per theme
    platform::Image* imgTitle = nullptr;
    std::vector<std::string> spTitles;  // one title sprite per theme
    platform::Material matPlate, matDecoration, matFinish, matShapeTunnel, matDiskCircle, matDiskDiamond,
        matDiskTran;

    virtual void UpdateUIColor();
    const platform::Material& Material(ThemeSlot slot) const;
};

}  // namespace Kestrow::Application
