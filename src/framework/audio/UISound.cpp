/*
 * Plays two interface sounds through Sound and registers the latest constructed object as the
 * shared instance.
 */
#include "framework/audio/UISound.h"

#include "framework/audio/Sound.h"

namespace Kestrow {

UISound* UISound::instance = nullptr;

UISound::UISound() { instance = this; }

UISound::~UISound() {
    // A newer object may have registered since; its pointer must survive this one.
    if (instance == this) instance = nullptr;
}

void UISound::PlayButton() { Audio::Sound::Play(button, -1, -1); }

void UISound::PlayCoinIn() { Audio::Sound::Play(coinIn, -1, -1); }

}  // namespace Kestrow
