#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sl {

/// Declares T a kind of asset that content names, next to T:
/// `template <> struct AssetKind<AudioClip> { static constexpr const char* name = "audio clip";
///  static const std::string& nameOf(const AudioClip& c) { return c.name; } };`
/// `name` is the kind as messages spell it ("no audio clip called ..."); `nameOf` gives an
/// asset's own name back for the inspector.
template <class T>
struct AssetKind;

template <class T>
concept Asset = requires(const T& asset) {
    { AssetKind<T>::name } -> std::convertible_to<std::string_view>;
    { AssetKind<T>::nameOf(asset) } -> std::convertible_to<std::string_view>;
};

/// The assets of one type by name, filled by the type's loader. T is the asset as fields hold it:
/// `const AudioClip` for assets nothing changes, `Material` when a change must reach every user.
template <class T>
requires Asset<std::remove_const_t<T>>
class AssetLibrary {
public:
    /// Adds `asset` under its own name, replacing one of the same name.
    void add(std::shared_ptr<T> asset) {
        std::string name(AssetKind<std::remove_const_t<T>>::nameOf(*asset));
        assets_[std::move(name)] = std::move(asset);
    }
    /// The asset called `name`, or null.
    std::shared_ptr<T> find(std::string_view name) const {
        auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : it->second;
    }
    /// Every name, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        out.reserve(assets_.size());
        for (const auto& entry : assets_)
            out.push_back(entry.first);
        return out;
    }

private:
    std::map<std::string, std::shared_ptr<T>, std::less<>> assets_;
};

/// The asset libraries of a program, one per asset type, where field codecs resolve names.
class AssetShelf {
public:
    /// The library of T, made empty on first use (loaders and tests fill it).
    template <class T>
    AssetLibrary<T>& library() {
        std::shared_ptr<void>& slot = libraries_[key<T>()];
        if (!slot) slot = std::make_shared<AssetLibrary<T>>();
        return *static_cast<AssetLibrary<T>*>(slot.get());
    }
    /// The library of T, or null when nothing made it.
    template <class T>
    const AssetLibrary<T>* findLibrary() const {
        auto it = libraries_.find(key<T>());
        return it == libraries_.end() ? nullptr : static_cast<const AssetLibrary<T>*>(it->second.get());
    }
    /// The asset of type T called `name`, or null.
    template <class T>
    std::shared_ptr<T> find(std::string_view name) const {
        const AssetLibrary<T>* found = findLibrary<T>();
        return found ? found->find(name) : nullptr;
    }

private:
    template <class T>
    static std::type_index key() {
        return std::type_index(typeid(AssetLibrary<T>));
    }

    std::unordered_map<std::type_index, std::shared_ptr<void>> libraries_;
};

}  // namespace sl
