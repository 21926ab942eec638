#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

class AudioSource;
class Resources;
class Scene;
class StreamPlayer;

// Plays the application's audio sources through SDL_mixer: effects on a pool of channels (the
// oldest is taken over when all are busy), music on channels of its own. SDL_mixer has no pitch,
// so a clip is resampled once per (clip, pitch step) and the result cached. Music that can be
// streamed (Resources::addStream) is made on the worker as it plays, a few seconds ahead, into a
// ring the channel plays from: no copy of its length is held. Other music clips are made and
// converted on the worker and start when ready, and the clip holds the only copy (taken from the
// resources, not kept there as well); effects are converted on first play (preload() moves that
// off the main thread too). On a scene change the clips nothing plays any more are dropped.
class MixerAudio : public AudioBackend {
public:
    struct Settings {
        int frequency = 44100;
        int bufferFrames = 512;  // about 12 ms at 44.1 kHz
        int channels = 32;       // all channels, music ones included
        int musicChannels = 2;   // so a new track can fade in while the old one fades out
        // Frames a stream is made ahead of the channel playing it: enough for the worker to
        // open the next section meanwhile.
        int streamAheadFrames = 3 * 44100;
    };

    // Opens the audio device; null when there is none, with the reason in `error`. Only one
    // mixer can be open at a time.
    static std::unique_ptr<MixerAudio> open(const Settings& settings, std::string* error = nullptr);
    static std::unique_ptr<MixerAudio> open() { return open(Settings{}); }
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void update(Engine& engine) override;
    // The frame's work without an engine: sources from AudioSource::all(), clips from `resources`.
    void update(Resources& resources, float unscaledSeconds);

    void setDevicePaused(bool paused) override;
    bool devicePaused() const override { return devicePaused_; }
    void releaseCache() override;
    void releaseClip(std::string_view clip) override;
    void preload(std::string_view clip, float pitch = 1.0f) override;
    bool producesSound() const override { return true; }
    const char* name() const override { return "mixer"; }

    // For tests and diagnostics.
    const char* driverName() const;
    int frequency() const { return settings_.frequency; }
    int busyChannels() const;                        // playing or paused
    int channelOf(const AudioSource& source) const;  // -1 when it has no channel
    int channelVolume(int channel) const;            // 0..128
    bool channelPaused(int channel) const;
    // Seconds of the converted clip at that pitch; negative when not converted (yet).
    double convertedSeconds(std::string_view clip, float pitch) const;
    bool loading() const;
    size_t cachedClips() const { return clips_.size(); }
    // The stream a clip plays from, when it is streamed and made; null otherwise.
    const StreamPlayer* streamOf(std::string_view clip) const;

private:
    enum class ClipState { Loading, Ready, Missing };

    struct Clip {
        std::string path;
        int pitch = 100;  // quantized
        ClipState state = ClipState::Loading;
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<StreamPlayer> stream;  // streamed music: played through the silent chunk
        int64_t underrunsSeen = 0;
        double sourceSeconds = 0.0;  // length of the clip at pitch 1
        int users = 0;
    };

    struct ClipKey {
        std::string path;
        int pitch;
    };
    struct ClipKeyView {
        std::string_view path;
        int pitch;
    };
    struct ClipLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.pitch != b.pitch ? a.pitch < b.pitch
                                      : std::string_view(a.path) < std::string_view(b.path);
        }
    };

    struct Voice {
        AudioSource* source = nullptr;
        uint64_t serial = 0;
        int playCount = 0;
        Clip* clip = nullptr;
        int channel = -1;  // -1: waiting for its clip, or a silent loop of a missing clip
        uint64_t started = 0;
        float pitch = 1.0f;
        int volume = -1;
        bool paused = false;
        bool loop = false;
        bool music = false;
        uint32_t seen = 0;
    };

    struct Job {
        Clip* clip = nullptr;
        Resources* resources = nullptr;
        std::string path;
        float pitch = 1.0f;
        std::vector<int16_t> pcm;
        std::shared_ptr<StreamPlayer> stream;  // opened here, or rewound when `rewind`
        bool rewind = false;
        double sourceSeconds = 0.0;
        bool missing = false;
    };

    explicit MixerAudio(const Settings& settings);

    Clip* findClip(std::string_view path, int pitch) const;
    Clip* clipFor(Resources& resources, const AudioSource& source, bool async);
    void convertNow(Resources& resources, Clip& clip);
    void finishClip(Clip& clip, std::vector<int16_t>&& pcm, double sourceSeconds, bool missing);
    void reportMissing(const std::string& path);
    void startVoice(Resources& resources, AudioSource& source);
    int freeChannel(bool music);
    void stopVoice(size_t index, bool finished);
    void syncVoice(Voice& voice, float unscaledSeconds);
    void collectJobs();
    void workerLoop();
    void queueJob(Clip& clip);
    void runJob(Job& job);
    void dropClip(Clip& clip);
    static bool audible(const Clip& clip) {
        return clip.state == ClipState::Ready && (clip.chunk || clip.stream);
    }

    Settings settings_;
    bool devicePaused_ = false;
    uint32_t generation_ = 0;
    uint64_t startCounter_ = 0;
    Resources* resources_ = nullptr;
    const Scene* scene_ = nullptr;  // the engine's scene at the last update
    bool sceneChanged_ = false;

    std::map<ClipKey, Clip, ClipLess> clips_;
    std::set<std::string, std::less<>> reportedMissing_;
    std::vector<Voice> voices_;
    std::vector<AudioSource*> starts_;
    std::vector<char> channelBusy_;
    std::vector<Clip*> deferredPreloads_;  // asked for before any resources were known

    // Worker: makes and converts clips; the main thread turns results into chunks.
    std::thread worker_;
    std::mutex jobMutex_;
    std::condition_variable jobReady_;
    std::deque<Job> todo_;
    std::vector<Job> done_;
    std::atomic<int> doneCount_{0};
    bool quit_ = false;
    std::vector<std::shared_ptr<StreamPlayer>> streams_;  // topped up by the worker
    bool newStream_ = false;  // one was added: the worker, maybe waiting for jobs, must wake
    std::set<std::string, std::less<>> reportedShared_;

    // What a streamed channel plays: silence, looped, that the stream's effect replaces.
    std::vector<int16_t> silencePcm_;
    Mix_Chunk* silence_ = nullptr;
};

}  // namespace platform
