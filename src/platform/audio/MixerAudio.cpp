#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioResampler.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/StreamPlayer.h"

namespace platform {

namespace {

// SDL_mixer's device and channels are global to the process, so a second open() is refused until
// the destructor clears this.
bool g_mixerOpen = false;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. Negative volumes must become 0, because
// Mix_Volume() takes -1 as a query.
int toMixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The worker tops up the streams this often; their rings hold seconds.
constexpr auto kTopUp = std::chrono::milliseconds(50);

// A channel effect: the stream's frames take the place of the silence the channel plays. Called
// by the audio thread with the device's format, S16 stereo.
void playStream(int /*channel*/, void* samples, int bytes, void* player) {
    // A stereo frame of 16-bit samples is 4 bytes, so a buffer of 4096 bytes asks for 1024 frames.
    static_cast<StreamPlayer*>(player)->pull(static_cast<int16_t*>(samples), bytes / 4);
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(const Settings& settings, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<MixerAudio> {
        if (error) *error = why;
        return nullptr;
    };
    if (g_mixerOpen) return fail("a mixer is already open");
    // At least one channel must be left for effects: with 8 channels and 8 of them for music,
    // freeChannel(false) would search an empty range.
    if (settings.channels <= settings.musicChannels || settings.musicChannels < 1 || settings.frequency <= 0)
        return fail("bad mixer settings");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
    // No format changes allowed: SDL converts for the device, so every chunk is plain S16 stereo.
    if (Mix_OpenAudioDevice(settings.frequency, AUDIO_S16SYS, 2, settings.bufferFrames, nullptr, 0) != 0) {
        // Copied before the subsystem is shut down, which could replace the error text.
        std::string why = std::string("mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    g_mixerOpen = true;
    return std::unique_ptr<MixerAudio>(new MixerAudio(settings));
}

MixerAudio::MixerAudio(const Settings& settings) : settings_(settings) {
    Mix_AllocateChannels(settings_.channels);
    // Music channels are never picked by Mix_PlayChannel(-1).
    Mix_ReserveChannels(settings_.musicChannels);
    channelBusy_.assign(static_cast<size_t>(settings_.channels), 0);
    voices_.reserve(static_cast<size_t>(settings_.channels) * 2);
    starts_.reserve(64);
    done_.reserve(8);
    // 1024 stereo frames of silence. Looped on a channel, they keep it running so that the stream
    // effect is called; the chunk borrows this buffer, which must therefore outlive it.
    silencePcm_.assign(2048, 0);
    silence_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silencePcm_.data()),
                                 static_cast<Uint32>(silencePcm_.size() * sizeof(int16_t)));
    // Started last, since the worker reads settings_ as soon as it gets a job.
    worker_ = std::thread([this] { workerLoop(); });
}

// The order matters: the worker is joined before the clips and streams go, and the channels are
// halted before the chunks they play are freed. A job already running is finished first, so this
// can wait for one conversion.
MixerAudio::~MixerAudio() {
    {
        std::lock_guard lock(jobMutex_);
        quit_ = true;
    }
    jobReady_.notify_all();
    worker_.join();
    Mix_HaltChannel(-1);
    for (auto& [key, clip] : clips_) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    }
    if (silence_) Mix_FreeChunk(silence_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
}

const char* MixerAudio::driverName() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

// Holds the lock except while a job runs or the streams fill. It takes one job per pass and then
// tops up the streams, so a long queue of jobs does not keep playing music from its refills.
void MixerAudio::workerLoop() {
    std::unique_lock lock(jobMutex_);
    for (;;) {
        auto ready = [this] { return quit_ || !todo_.empty() || newStream_; };
        // With no streams the worker sleeps until it is notified; with streams it also wakes by
        // itself to refill them.
        if (streams_.empty()) {
            jobReady_.wait(lock, ready);
        } else {
            jobReady_.wait_for(lock, kTopUp, ready);
        }
        if (quit_) return;
        newStream_ = false;
        if (!todo_.empty()) {
            Job job = std::move(todo_.front());
            todo_.pop_front();
            lock.unlock();
            runJob(job);
            lock.lock();
            done_.push_back(std::move(job));
            // Lets collectJobs() see without the lock that something is finished.
            doneCount_.fetch_add(1, std::memory_order_release);
        }
        // Streams stay a few seconds ahead of their channels.
        std::vector<std::shared_ptr<StreamPlayer>> streams = streams_;
        // The copied shared pointers keep the players alive while they fill unlocked, even if
        // dropClip() removes one meanwhile.
        lock.unlock();
        for (const auto& s : streams) s->fill();
        // Let go while unlocked, as this may be the last owner and so destroy a player.
        streams.clear();
        lock.lock();
    }
}

// Works on the job's own fields and never through job.clip, because the updating thread reads the
// clip without a lock. The result is either a stream, whole samples or the missing flag; a rewind
// leaves just its stream at the start.
void MixerAudio::runJob(Job& job) {
    if (job.rewind) {
        job.stream->rewind();
        return;
    }
    // Compared in quantized steps, so 1.004 counts as 1.0. Any other pitch needs the whole clip
    // converted, since a stream's frames go out as they are.
    const bool unpitched = AudioResampler::quantizePitch(job.pitch) == AudioResampler::quantizePitch(1.0f);
    if (unpitched && job.resources->hasStream(job.path)) {
        std::unique_ptr<SoundStream> stream = job.resources->openStream(job.path);
        // A stream in another format falls through to the full conversion below, because the
        // channel effect does not resample.
        if (stream && stream->channels() == 2 && stream->sampleRate() == settings_.frequency) {
            job.stream = std::make_shared<StreamPlayer>(std::move(stream), settings_.streamAheadFrames);
            job.sourceSeconds = job.stream->lapSeconds();
            // Filled once before it is handed over, so its channel does not start on an empty
            // ring.
            job.stream->fill();
            return;
        }
    }
    // Music, made here: the clip keeps the only copy (the resources do not keep one too).
    std::unique_ptr<SoundData> data = job.resources->takeSound(job.path);
    if (!data) {
        job.missing = true;
        return;
    }
    job.sourceSeconds = data->seconds();
    if (data->channels == 2 && data->sampleRate == settings_.frequency && unpitched) {
        job.pcm = std::move(data->samples);  // already what the mixer plays
    } else {
        AudioResampler::convert(*data, job.pitch, settings_.frequency, job.pcm);
    }
}

// Copies what the worker needs into the job. resources_ must be set by now, which is why preload()
// defers clips asked for before the first update.
void MixerAudio::queueJob(Clip& clip) {
    Job job;
    job.clip = &clip;
    job.resources = resources_;
    job.path = clip.path;
    job.pitch = AudioResampler::pitchOf(clip.pitch);
    {
        std::lock_guard lock(jobMutex_);
        todo_.push_back(std::move(job));
    }
    jobReady_.notify_one();
}

void MixerAudio::collectJobs() {
    // Spares most frames the lock, which the worker might hold.
    if (doneCount_.load(std::memory_order_acquire) == 0) return;
    std::lock_guard lock(jobMutex_);
    for (Job& job : done_) {
        Clip& clip = *job.clip;
        // A rewound stream is in streams_ already, so just the clip's state changes.
        if (job.rewind) {
            clip.state = ClipState::Ready;
        } else if (job.stream) {
            clip.stream = std::move(job.stream);
            clip.sourceSeconds = job.sourceSeconds;
            clip.state = ClipState::Ready;
            streams_.push_back(clip.stream);
            newStream_ = true;  // the worker, perhaps waiting for jobs, tops it up from now on
        } else {
            finishClip(clip, std::move(job.pcm), job.sourceSeconds, job.missing);
        }
    }
    // Both sides change the count under the lock, so it matches the length of done_ whenever the
    // lock is free.
    doneCount_.fetch_sub(static_cast<int>(done_.size()), std::memory_order_relaxed);
    done_.clear();
    if (newStream_) jobReady_.notify_one();
}

// The common end of both ways to make a clip, on the worker or at once. The clip leaves it Ready
// or Missing, never Loading.
void MixerAudio::finishClip(Clip& clip, std::vector<int16_t>&& pcm, double sourceSeconds, bool missing) {
    if (missing) {
        clip.state = ClipState::Missing;
        reportMissing(clip.path);
        return;
    }
    clip.pcm = std::move(pcm);
    clip.sourceSeconds = sourceSeconds;
    if (clip.pcm.empty()) {
        // An empty clip plays as an instant one-shot; a chunk of zero bytes is refused by the mixer.
        clip.state = ClipState::Ready;
        return;
    }
    // The chunk borrows our buffer, which lives as long as the clip entry.
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                   static_cast<Uint32>(clip.pcm.size() * sizeof(int16_t)));
    if (!clip.chunk) {
        LOG_ERROR("audio: cannot make a chunk of '%s': %s", clip.path.c_str(), Mix_GetError());
        clip.state = ClipState::Missing;
        return;
    }
    clip.state = ClipState::Ready;
}

void MixerAudio::reportMissing(const std::string& path) {
    // One log line per path, however many sources or pitches ask for it.
    if (reportedMissing_.find(path) != reportedMissing_.end()) return;
    reportedMissing_.insert(path);
    if (path.empty()) {
        LOG_WARN("audio: a source plays without a clip; it stays silent");
    } else {
        LOG_WARN("audio: no sound registered under '%s'; its sources stay silent", path.c_str());
    }
}

MixerAudio::Clip* MixerAudio::findClip(std::string_view path, int pitch) const {
    auto it = clips_.find(ClipKeyView{path, pitch});
    return it == clips_.end() ? nullptr : const_cast<Clip*>(&it->second);
}

// Reads through sound(), which keeps the original in the resources, so another pitch of the same
// effect need not make it again.
void MixerAudio::convertNow(Resources& resources, Clip& clip) {
    const SoundData* data = resources.sound(clip.path);
    if (!data) {
        finishClip(clip, {}, 0.0, true);
        return;
    }
    std::vector<int16_t> pcm;
    AudioResampler::convert(*data, AudioResampler::pitchOf(clip.pitch), settings_.frequency, pcm);
    finishClip(clip, std::move(pcm), data->seconds(), false);
}

// Finds or makes the cache entry. Pitches 1.02 and 1.024 both quantize to 102 and share one.
// Missing clips are entered too, so a repeated request ends at the lookup.
MixerAudio::Clip* MixerAudio::clipFor(Resources& resources, const AudioSource& source, bool async) {
    const int pitch = AudioResampler::quantizePitch(source.pitch);
    if (Clip* c = findClip(source.clip, pitch)) return c;
    auto [it, inserted] = clips_.emplace(ClipKey{source.clip, pitch}, Clip{});
    Clip& clip = it->second;
    clip.path = source.clip;
    clip.pitch = pitch;
    if (source.clip.empty() || !resources.hasSound(source.clip)) {
        finishClip(clip, {}, 0.0, true);
    } else if (async) {
        queueJob(clip);
    } else {
        convertNow(resources, clip);
    }
    return &clip;
}

// Does nothing for a clip already in the cache, whatever its state.
void MixerAudio::preload(std::string_view path, float pitch) {
    const int q = AudioResampler::quantizePitch(pitch);
    if (findClip(path, q)) return;
    auto [it, inserted] = clips_.emplace(ClipKey{std::string(path), q}, Clip{});
    Clip& clip = it->second;
    clip.path = std::string(path);
    clip.pitch = q;
    if (resources_) {
        queueJob(clip);
    } else {
        deferredPreloads_.push_back(&clip);
    }
}

// A clip stays while a voice uses it, a job points to it or the deferred list does; erasing it
// then would leave a dangling pointer.
void MixerAudio::releaseClip(std::string_view path) {
    for (auto it = clips_.begin(); it != clips_.end();) {
        Clip& clip = it->second;
        bool deferred =
            std::find(deferredPreloads_.begin(), deferredPreloads_.end(), &clip) != deferredPreloads_.end();
        if (clip.path != path || clip.users > 0 || clip.state == ClipState::Loading || deferred) {
            ++it;
            continue;
        }
        dropClip(clip);
        it = clips_.erase(it);
    }
}

void MixerAudio::releaseCache() {
    for (auto it = clips_.begin(); it != clips_.end();) {
        Clip& clip = it->second;
        bool deferred =
            std::find(deferredPreloads_.begin(), deferredPreloads_.end(), &clip) != deferredPreloads_.end();
        if (clip.users > 0 || clip.state == ClipState::Loading || deferred) {
            ++it;
            continue;
        }
        dropClip(clip);
        it = clips_.erase(it);
    }
}

// The caller has checked that no voice uses the clip, so no channel is still reading its chunk or
// its stream.
void MixerAudio::dropClip(Clip& clip) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
    if (clip.stream) {
        std::lock_guard lock(jobMutex_);
        streams_.erase(std::remove(streams_.begin(), streams_.end(), clip.stream), streams_.end());
        clip.stream.reset();
    }
}

// Music and effects never take each other's channels: with 16 channels and 2 for music, music
// searches 0 to 1 and effects 2 to 15. Returns -1 when there is neither a free channel nor a voice
// to replace.
int MixerAudio::freeChannel(bool music) {
    const int first = music ? 0 : settings_.musicChannels;
    const int end = music ? settings_.musicChannels : settings_.channels;
    for (int c = first; c < end; ++c) {
        if (!channelBusy_[static_cast<size_t>(c)]) return c;
    }
    // All busy: take over the oldest, one-shots before loops.
    size_t victim = voices_.size();
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (v.channel < first || v.channel >= end) continue;
        if (victim == voices_.size()) {
            victim = i;
            continue;
        }
        const Voice& best = voices_[victim];
        // A one-shot started 7th goes before a loop started 3rd; of two one-shots started 5th and
        // 7th, the 5th goes.
        if (v.loop != best.loop ? !v.loop : v.started < best.started) victim = i;
    }
    if (victim == voices_.size()) return -1;
    const int channel = voices_[victim].channel;
    // The replaced source is told it finished; otherwise the next update would find it playing
    // without a voice and start it again.
    stopVoice(victim, true);
    return channel;
}

// Gives a source its voice. Music clips are made on the worker and effects at once, so an effect
// can be heard in the same update. A voice may have no channel: its clip is still loading, or it
// is a loop with nothing to hear.
void MixerAudio::startVoice(Resources& resources, AudioSource& source) {
    Clip* clip = clipFor(resources, source, source.music);
    const bool loop = source.loop;
    if (clip->stream && clip->state == ClipState::Ready) {
        if (clip->users > 0) {
            // One stream, one place in it: a second source of the same music waits for the first.
            if (reportedShared_.insert(clip->path).second)
                LOG_WARN("audio: '%s' is already playing; a second source of it stays silent",
                         clip->path.c_str());
            // A loop goes on as a silent voice, which update() keeps restarting until the stream
            // is free.
            if (!loop) {
                source.finished();
                return;
            }
        } else if (!clip->stream->fresh()) {
            // Played before: back to its start on the worker, then it starts.
            clip->state = ClipState::Loading;
            Job job;
            job.clip = clip;
            job.stream = clip->stream;
            job.rewind = true;
            {
                std::lock_guard lock(jobMutex_);
                todo_.push_back(std::move(job));
            }
            jobReady_.notify_one();
        }
    }
    const bool audible = MixerAudio::audible(*clip) && !(clip->stream && clip->users > 0);
    if (!audible && clip->state != ClipState::Loading && !loop) {
        // Nothing to hear: a one-shot is over at once, a loop goes on silently.
        source.time = clip->sourceSeconds;
        source.finished();
        return;
    }
    // The channel is chosen before the voice is added: taking one over removes another voice.
    int channel = -1;
    if (audible) {
        channel = freeChannel(source.music);
        if (channel < 0) {
            source.finished();
            return;
        }
        // Set before the channel starts, so nothing is mixed at the volume the last sound left
        // there.
        Mix_Volume(channel, toMixVolume(source.volume));
        if (clip->stream) clip->stream->setLoop(loop);
        Mix_Chunk* chunk = clip->stream ? silence_ : clip->chunk;
        // A stream's silence loops forever even for a one-shot; update() asks the player when the
        // music is over.
        if (Mix_PlayChannel(channel, chunk, loop || clip->stream ? -1 : 0) < 0) {
            LOG_WARN("audio: cannot play '%s': %s", clip->path.c_str(), Mix_GetError());
            source.finished();
            return;
        }
        // Registered once the channel plays: starting a channel that still played drops its effects.
        if (clip->stream && Mix_RegisterEffect(channel, playStream, nullptr, clip->stream.get()) == 0) {
            LOG_WARN("audio: cannot stream '%s': %s", clip->path.c_str(), Mix_GetError());
            Mix_HaltChannel(channel);
            source.finished();
            return;
        }
        channelBusy_[static_cast<size_t>(channel)] = 1;
    }
    Voice v;
    v.source = &source;
    v.serial = source.serial();
    v.playCount = source.playCount();
    v.clip = clip;
    v.channel = channel;
    v.started = ++startCounter_;
    // The quantized pitch, not the source's own, so the source's time runs at the speed of the
    // converted audio.
    v.pitch = AudioResampler::pitchOf(clip->pitch);
    v.volume = toMixVolume(source.volume);
    v.loop = loop;
    v.music = source.music;
    v.seen = generation_;
    // Paused right after starting, so a sound begun while the device is paused is heard once it
    // resumes.
    if (channel >= 0 && (source.isPaused() || devicePaused_)) {
        Mix_Pause(channel);
        v.paused = true;
    }
    // Counted for silent voices too, which keeps a clip in the cache while a source waits for it.
    ++clip->users;
    voices_.push_back(v);
}

// The last voice moves into the freed slot, so references to voices go stale and a loop must look
// at the same index again. Pass finished as true when the sound ran out or lost its channel, false
// when the source itself stopped, restarted or was destroyed.
void MixerAudio::stopVoice(size_t index, bool finished) {
    Voice& v = voices_[index];
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        channelBusy_[static_cast<size_t>(v.channel)] = 0;
    }
    if (v.clip) --v.clip->users;
    if (finished && v.source) v.source->finished();
    voices_[index] = voices_.back();
    voices_.pop_back();
}

// Brings the channel in line with the source, calling the mixer just for what changed, then
// advances the source's time.
void MixerAudio::syncVoice(Voice& v, float dt) {
    AudioSource& s = *v.source;
    const bool pause = s.isPaused() || devicePaused_;
    if (v.channel >= 0) {
        if (pause != v.paused) {
            if (pause) {
                Mix_Pause(v.channel);
            } else {
                Mix_Resume(v.channel);
            }
            v.paused = pause;
        }
        const int volume = toMixVolume(s.volume);
        if (volume != v.volume) {
            Mix_Volume(v.channel, volume);
            v.volume = volume;
        }
    }
    // Time stands still while the clip is being made, so the source does not run ahead of what is
    // heard.
    const bool waiting = v.clip->state == ClipState::Loading;
    if (pause || waiting || !(dt > 0.0f)) return;
    // Counted in seconds of the unpitched clip: 0.1 s at pitch 2 adds 0.2. A 10 s loop at 9.9 then
    // wraps to 0.1, while a one-shot stops at 10.
    double t = s.time + static_cast<double>(dt) * v.pitch;
    const double length = v.clip->sourceSeconds;
    if (v.loop) {
        if (length > 0.0) t = std::fmod(t, length);
    } else {
        t = std::min(t, length);
    }
    s.time = t;
}

void MixerAudio::setDevicePaused(bool paused) {
    if (paused == devicePaused_) return;
    devicePaused_ = paused;
    // Applied at once: the frame loop may not run while the app is in the background.
    for (Voice& v : voices_) {
        if (v.channel < 0) continue;
        // Resuming the device must not wake a source that is paused by itself.
        const bool pause = paused || v.source->isPaused();
        if (pause == v.paused) continue;
        if (pause) {
            Mix_Pause(v.channel);
        } else {
            Mix_Resume(v.channel);
        }
        v.paused = pause;
    }
}

void MixerAudio::update(Engine& engine) {
    const Scene* scene = &engine.activeScene();
    if (scene != scene_) {
        // The first scene seen is not a change, so clips preloaded before it are kept.
        sceneChanged_ = scene_ != nullptr;
        scene_ = scene;
    }
    update(engine.resources(), engine.time().unscaledDeltaTime);
}

// Finished jobs are collected first so that their clips can start in this update. Voices are then
// matched, ended or synced, and new ones start last, when the ended ones have given back their
// channels.
void MixerAudio::update(Resources& resources, float dt) {
    resources_ = &resources;
    if (!deferredPreloads_.empty()) {
        for (Clip* c : deferredPreloads_) queueJob(*c);
        deferredPreloads_.clear();
    }
    collectJobs();
    ++generation_;

    // Match sources to their voices; sources that began to play get one below.
    starts_.clear();
    for (AudioSource* s : AudioSource::all()) {
        bool found = false;
        for (Voice& v : voices_) {
            // The serial tells a new source at a reused address from the old one, whose voice then
            // goes unmatched and is stopped below.
            if (v.source == s && v.serial == s->serial()) {
                v.seen = generation_;
                found = true;
                break;
            }
        }
        if (!found && s->isPlaying()) starts_.push_back(s);
    }

    // The index advances just when the voice stays, since stopVoice() puts another voice in the
    // same slot.
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (v.seen != generation_) {
            v.source = nullptr;  // destroyed
            stopVoice(i, false);
            continue;
        }
        AudioSource& s = *v.source;
        // A paused source keeps its voice and its place in the clip; stop() clears both flags.
        if (!s.isPlaying() && !s.isPaused()) {
            stopVoice(i, false);
            continue;
        }
        // play() was called again since the voice started, so the sound begins anew.
        if (s.playCount() != v.playCount) {
            stopVoice(i, false);
            if (s.isPlaying()) starts_.push_back(&s);
            continue;
        }
        if (v.channel < 0 && v.clip->state != ClipState::Loading) {
            // Its clip was made on the worker (or found missing): start it from the beginning.
            // A loop of a missing clip stays a silent voice.
            if (audible(*v.clip) || !v.loop) {
                stopVoice(i, false);
                s.time = 0.0;
                starts_.push_back(&s);
                continue;
            }
        }
        if (v.channel >= 0 && !v.loop && !v.paused) {
            // The silence under a stream never ends, so Mix_Playing() would stay true for it.
            if (v.clip->stream ? v.clip->stream->finished() : !Mix_Playing(v.channel)) {
                s.time = v.clip->sourceSeconds;
                stopVoice(i, true);
                continue;
            }
        }
        // When gaps come one at a time, this logs at 1, 3, 7 and so on.
        if (v.clip->stream && v.clip->stream->underruns() >= 2 * v.clip->underrunsSeen + 1) {
            // The worker fell behind the channel: heard as a gap, so it is worth a line; again
            // each time the count has doubled, not every frame of an overloaded machine.
            v.clip->underrunsSeen = v.clip->stream->underruns();
            LOG_WARN("audio: the music '%s' ran dry (%lld times so far)", v.clip->path.c_str(),
                     static_cast<long long>(v.clip->underrunsSeen));
        }
        syncVoice(v, dt);
        ++i;
    }

    // A new scene: the clips of the last one that nothing plays any more go (the hub's suite
    // while the run plays, the run's loop back in the hub).
    if (sceneChanged_) {
        sceneChanged_ = false;
        releaseCache();
    }
    for (AudioSource* s : starts_) startVoice(resources, *s);
}

// Paused channels count too, as the mixer still has a sound on them.
int MixerAudio::busyChannels() const {
    return Mix_Playing(-1);
}

// Gives -1 both for a source without a voice and for one whose voice is silent.
int MixerAudio::channelOf(const AudioSource& source) const {
    for (const Voice& v : voices_) {
        if (v.source == &source && v.serial == source.serial()) return v.channel;
    }
    return -1;
}

int MixerAudio::channelVolume(int channel) const {
    // A volume of -1 reads without changing. The range check matters because channel -1 means all
    // channels to the mixer.
    return channel >= 0 && channel < settings_.channels ? Mix_Volume(channel, -1) : -1;
}

bool MixerAudio::channelPaused(int channel) const {
    return channel >= 0 && channel < settings_.channels && Mix_Paused(channel) != 0;
}

double MixerAudio::convertedSeconds(std::string_view clip, float pitch) const {
    const Clip* c = findClip(clip, AudioResampler::quantizePitch(pitch));
    if (!c || c->state != ClipState::Ready) return -1.0;
    if (c->stream) return c->stream->lapSeconds();
    return static_cast<double>(c->pcm.size() / 2) / settings_.frequency;
}

const StreamPlayer* MixerAudio::streamOf(std::string_view clip) const {
    // Streams are made at normal pitch alone, so no other cache entry can hold one.
    const Clip* c = findClip(clip, AudioResampler::quantizePitch(1.0f));
    return c && c->state == ClipState::Ready ? c->stream.get() : nullptr;
}

// Also true while a stream that played before is being rewound.
bool MixerAudio::loading() const {
    for (const auto& [key, clip] : clips_) {
        if (clip.state == ClipState::Loading) return true;
    }
    return false;
}

}  // namespace platform
