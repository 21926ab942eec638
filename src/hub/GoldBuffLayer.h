#pragma once

#include "hub/RainBuffLayer.h"

namespace Kestrow::Application {

// Sells the gold rain: harvests pay double for 60 s per use.
class GoldBuffLayer : public RainBuffLayer {
public:
    static GoldBuffLayer* build(platform::Engine& engine, platform::Object* parent);

protected:
    void OnOpened() override;
    float BuffSeconds() const override { return 60; }
    float BarSeconds() const override { return 540; }
    float TimeLeft() const override;
    int UseCount() const override;
    void Use(float seconds) override;
    int VideoType() const override;
    void OnVideoUsed() override;
};

}  // namespace Kestrow::Application
