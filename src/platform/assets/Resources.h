#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ImageData.h"
#include "platform/assets/MeshData.h"
#include "platform/assets/SoundData.h"
#include "platform/assets/SoundStream.h"

namespace platform {

// Procedural resources by path ("Balls/ball_1", "Plates/blue", "bgm/bj0" ...). Content registers a
// factory per path; the data is made on first request and kept until released. Thread-safe, so
// sounds can be made on a worker thread while the first frames are drawn.
class Resources {
public:
    using MeshFactory = std::function<MeshData()>;
    using ImageFactory = std::function<ImageData()>;
    using SoundFactory = std::function<SoundData()>;
    using StreamFactory = std::function<std::unique_ptr<SoundStream>()>;

    void addMesh(std::string path, MeshFactory factory);
    void addImage(std::string path, ImageFactory factory);
    void addSound(std::string path, SoundFactory factory);
    void addSprite(std::string path, SpriteData sprite);
    // A sound that can also be made as it plays (music): the mixer streams it where it can.
    void addStream(std::string path, StreamFactory factory);

    // Null when no factory is registered under the path. The pointer lives as long as the registry,
    // unless the path is released.
    const MeshData* mesh(std::string_view path);
    const ImageData* image(std::string_view path);
    const SoundData* sound(std::string_view path);
    const SpriteData* sprite(std::string_view path);

    // Drops the data made at the path and keeps its factory, so the next request makes it again
    // (the renderer does this once an image is on the GPU). Pointers handed out for the path
    // become invalid: only for a caller that knows nobody else holds one. False when nothing
    // was made there.
    bool releaseImage(std::string_view path);
    bool releaseMesh(std::string_view path);
    bool releaseSound(std::string_view path);
    // The sound at the path for a caller that keeps it in a form of its own (the mixer's long
    // music clips): what is kept there is handed over, else it is made and not kept, so it is
    // never held twice. Null when no factory is registered under the path.
    std::unique_ptr<SoundData> takeSound(std::string_view path);
    // A new stream of the sound at the path, at its start; null when none is registered there.
    // Made by the caller's thread, never kept.
    std::unique_ptr<SoundStream> openStream(std::string_view path);
    bool hasStream(std::string_view path) const;
    // Whether the data at the path is made and kept now.
    bool isImageMade(std::string_view path) const;

    bool hasMesh(std::string_view path) const;
    bool hasImage(std::string_view path) const;
    bool hasSound(std::string_view path) const;
    bool hasSprite(std::string_view path) const;

    // Every registered path of a kind, sorted, for galleries and tests.
    std::vector<std::string> meshPaths() const;
    std::vector<std::string> imagePaths() const;
    std::vector<std::string> soundPaths() const;
    std::vector<std::string> spritePaths() const;

    void clear();

private:
    template <class T>
    struct Entry {
        std::function<T()> factory;
        std::unique_ptr<T> data;
    };
    template <class T>
    using Table = std::map<std::string, Entry<T>, std::less<>>;

    template <class T>
    const T* get(Table<T>& table, std::string_view path);
    template <class T>
    bool release(Table<T>& table, std::string_view path);

    mutable std::mutex mutex_;
    Table<MeshData> meshes_;
    Table<ImageData> images_;
    Table<SoundData> sounds_;
    std::map<std::string, SpriteData, std::less<>> sprites_;
    std::map<std::string, StreamFactory, std::less<>> streams_;
};

}  // namespace platform
