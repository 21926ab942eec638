#pragma once

#include <array>
#include <vector>

namespace content::audio {

// A small stereo room: four damped combs and two all-passes per side, in the Schroeder manner.
// Output is wet only.
class Reverb {
public:
    // `size` 0..1 sets the comb feedback (decay), `damping` 0..1 darkens the tail.
    // A mono room runs one side only, for one-channel effects, at half the cost.
    Reverb(float size, float damping, bool stereo = true);

    void tick(float inL, float inR, float& outL, float& outR);

    // Frames after the input stops until the tail is below about -60 dB.
    int tailFrames() const;

private:
    struct Comb {
        std::vector<float> buffer;
        int pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        int pos = 0;
    };
    static float comb(Comb& c, float x, float feedback, float damp);
    static float allPass(AllPass& a, float x);

    std::array<Comb, 8> combs_;
    std::array<AllPass, 4> allPasses_;
    float feedback_;
    float damp_;
    bool stereo_;
};

}  // namespace content::audio
