#pragma once

#include "hub/RainBuffLayer.h"

namespace Kestrow::Application {

// Sells the speed rain: balls harvest twice as often for 150 s per use.
class BoosterLayer : public RainBuffLayer {
public:
    static BoosterLayer* build(platform::Engine& engine, platform::Object* parent);

protected:
    float BuffSeconds() const override { return 150; }
    float BarSeconds() const override { return 1350; }
    float TimeLeft() const override;
    int UseCount() const override;
    void Use(float seconds) override;
    int VideoType() const override;
};

}  // namespace Kestrow::Application
