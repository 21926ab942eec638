/*
 * A registry that maps paths to factories and makes each mesh, image or sound on first request,
 * then keeps it. One mutex guards all the tables, but factories run outside it, so a slow one does
 * not hold up other threads. The pointers handed out belong to the registry and last until the
 * entry is released, taken, registered again or cleared. Streams differ: each opening makes a new
 * one and nothing is kept.
 */
#include "platform/assets/Resources.h"

#include <algorithm>

namespace platform {

namespace {
// The caller must hold the mutex while the keys are copied. Sorting makes the list independent of
// the map's own order.
template <class Map>
std::vector<std::string> sortedKeys(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& [k, v] : map) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
}
}  // namespace

void Resources::addMesh(std::string path, MeshFactory factory) {
    std::lock_guard lock(mutex_);
    // Registering a path again replaces the factory and destroys data already made from the old
    // one, so earlier pointers to it become invalid.
    meshes_[std::move(path)] = {std::move(factory), nullptr};
}

void Resources::addImage(std::string path, ImageFactory factory) {
    std::lock_guard lock(mutex_);
    images_[std::move(path)] = {std::move(factory), nullptr};
}

void Resources::addSound(std::string path, SoundFactory factory) {
    std::lock_guard lock(mutex_);
    sounds_[std::move(path)] = {std::move(factory), nullptr};
}

void Resources::addSprite(std::string path, SpriteData sprite) {
    std::lock_guard lock(mutex_);
    sprites_[std::move(path)] = sprite;
}

void Resources::addStream(std::string path, StreamFactory factory) {
    std::lock_guard lock(mutex_);
    streams_[std::move(path)] = std::move(factory);
}

std::unique_ptr<SoundStream> Resources::openStream(std::string_view path) {
    StreamFactory factory;
    {
        std::lock_guard lock(mutex_);
        auto it = streams_.find(path);
        if (it == streams_.end()) return nullptr;
        // The factory is copied because the entry may be replaced or cleared once the lock is
        // gone.
        factory = it->second;
    }
    return factory();
}

bool Resources::hasStream(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return streams_.find(path) != streams_.end();
}

// Returns the kept data if there is any, otherwise makes it and stores it under a second lock.
// With no lock held while the factory runs, a factory may itself ask this registry for other
// resources.
template <class T>
const T* Resources::get(Table<T>& table, std::string_view path) {
    std::function<T()> factory;
    {
        std::lock_guard lock(mutex_);
        auto it = table.find(path);
        if (it == table.end()) return nullptr;
        if (it->second.data) return it->second.data.get();
        factory = it->second.factory;
    }
    // Made outside the lock so two kinds of resource can be made at once; a race makes it twice
    // and keeps the first.
    auto made = std::make_unique<T>(factory());
    std::lock_guard lock(mutex_);
    // The entry is looked up again because clear() may have removed it meanwhile; the new data is
    // then dropped and the caller gets null.
    auto it = table.find(path);
    if (it == table.end()) return nullptr;
    // If two threads make the same image, the first to get here stores its copy; the second
    // discards its own and returns the same pointer as the first.
    if (!it->second.data) it->second.data = std::move(made);
    return it->second.data.get();
}

template <class T>
bool Resources::release(Table<T>& table, std::string_view path) {
    // Locals are destroyed in reverse order, so being declared before the lock lets this one
    // outlive it.
    std::unique_ptr<T> dropped;  // freed outside the lock
    std::lock_guard lock(mutex_);
    auto it = table.find(path);
    // False for an unknown path and also for one not made yet. The factory stays registered, so
    // the next request makes the data again.
    if (it == table.end() || !it->second.data) return false;
    dropped = std::move(it->second.data);
    return true;
}

bool Resources::releaseImage(std::string_view path) {
    return release(images_, path);
}
bool Resources::releaseMesh(std::string_view path) {
    return release(meshes_, path);
}
bool Resources::releaseSound(std::string_view path) {
    return release(sounds_, path);
}

// Hands ownership to the caller. A sound already made is moved out, which leaves its entry empty
// and ready to be made again; otherwise a new one is made and not kept in the table.
std::unique_ptr<SoundData> Resources::takeSound(std::string_view path) {
    std::function<SoundData()> factory;
    {
        std::lock_guard lock(mutex_);
        auto it = sounds_.find(path);
        if (it == sounds_.end()) return nullptr;
        if (it->second.data) return std::move(it->second.data);
        factory = it->second.factory;
    }
    return std::make_unique<SoundData>(factory());
}

// Only looks, and never starts the making, unlike image().
bool Resources::isImageMade(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = images_.find(path);
    return it != images_.end() && it->second.data != nullptr;
}

const MeshData* Resources::mesh(std::string_view path) {
    return get(meshes_, path);
}
const ImageData* Resources::image(std::string_view path) {
    return get(images_, path);
}
const SoundData* Resources::sound(std::string_view path) {
    return get(sounds_, path);
}

const SpriteData* Resources::sprite(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto it = sprites_.find(path);
    // Points into the table itself, so registering the same path again changes the sprite seen
    // through this pointer.
    return it == sprites_.end() ? nullptr : &it->second;
}

// True means registered, whether or not the data has been made; the same goes for images and
// sounds.
bool Resources::hasMesh(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return meshes_.find(path) != meshes_.end();
}
bool Resources::hasImage(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return images_.find(path) != images_.end();
}
bool Resources::hasSound(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return sounds_.find(path) != sounds_.end();
}
bool Resources::hasSprite(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return sprites_.find(path) != sprites_.end();
}

std::vector<std::string> Resources::meshPaths() const {
    std::lock_guard lock(mutex_);
    return sortedKeys(meshes_);
}
std::vector<std::string> Resources::imagePaths() const {
    std::lock_guard lock(mutex_);
    return sortedKeys(images_);
}
std::vector<std::string> Resources::soundPaths() const {
    std::lock_guard lock(mutex_);
    return sortedKeys(sounds_);
}
std::vector<std::string> Resources::spritePaths() const {
    std::lock_guard lock(mutex_);
    return sortedKeys(sprites_);
}

// Destroys the kept data as well as the factories, so no pointer from mesh(), image(), sound() or
// sprite() may be used afterwards.
void Resources::clear() {
    std::lock_guard lock(mutex_);
    meshes_.clear();
    images_.clear();
    sounds_.clear();
    sprites_.clear();
    streams_.clear();
}

}  // namespace platform
