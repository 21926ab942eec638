/*
 * Component that holds two audio sources and is reached through a static pointer its constructor
 * sets.
 */
#pragma once

#include "platform/Component.h"

namespace platform {
class AudioSource;
}

namespace Kestrow {

// The two common interface sounds.
class UISound : public platform::Component {
public:
    UISound();
    ~UISound() override;

    platform::AudioSource* button = nullptr;
    platform::AudioSource* coinIn = nullptr;

    // Null before construction and after the registered object is destroyed.
    static UISound* Instacne() { return instance; }
    void PlayButton();
    void PlayCoinIn();

    static UISound* instance;
};

}  // namespace Kestrow
