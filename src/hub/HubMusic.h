#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {
class AudioSource;
}

namespace Kestrow::Application {

// Plays the hub's music: the sections of a playlist one after another on one music source, so
// minutes pass before anything repeats. Only the section playing and the next one are held: the
// next is made ahead while the current plays, the one before is dropped once it is over.
class HubMusic : public platform::Component {
public:
    platform::AudioSource* source = nullptr;  // a music source that does not loop
    std::vector<std::string> playlist;        // sound paths, played in turn

    void onStart() override;
    void onUpdate() override;
    int current() const { return index_; }

private:
    void PlayNext();

    int index_ = -1;
};

}  // namespace Kestrow::Application
