#pragma once
// A toolbox of general operations that the game itself does not need: null-safe calls, angle
// wrapping, MD5 and other digests of texts and files, path joining, scene-object helpers, file
// writes, colour parsing, network end points and quitting.

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/net/Digest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

/// A node's layer, for code that sorts or filters nodes by it; nodes without one are layer 0.
class NodeLayer : public eng::CopyableComponent<NodeLayer> {
public:
    int Layer = 0;
};

enum class TextEncoding { UTF8, ASCII, Unicode /* UTF-16, little-endian */ };

struct IPEndPoint {
    std::string Address;
    int Port = 0;
    bool IPv6 = false;
    friend bool operator==(const IPEndPoint&, const IPEndPoint&) = default;
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class UtilTool {
public:
    static constexpr size_t Md5BufferSize = 4096;
    static constexpr float HalfTurn = 180;
    static constexpr float FullTurn = 360;
    static constexpr int MaxLayer = 31;

    /// The deployment's session secret; empty unless the deployment sets one. Nothing reads it.
    static std::string SessionSecrect();

    /// Calls `fn` with `args` when it is present; a function's result, or its default when absent.
    template <class F, class... A>
    static auto SafeExecute(const F& fn, A&&... args) -> std::invoke_result_t<const F&, A...> {
        using R = std::invoke_result_t<const F&, A...>;
        if (!fn) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return std::invoke(fn, std::forward<A>(args)...);
    }

    /// Into (-180, 180] by whole turns.
    static float WrapAngle(float angle);

    // Digests
    static eng::DigestBytes GetMD5(const std::string& file);
    /// The files' contents one after another, in sorted order; missing files are skipped.
    static eng::DigestBytes GetMD5(std::vector<std::string> files);
    /// Two uppercase hexadecimal digits per byte.
    static std::string ToHEXString(std::span<const uint8_t> bytes);
    /// `ToHEXString` of the named digest of the text's bytes; empty for an unknown algorithm.
    static std::string HashAlgorithmByString(std::string_view text, std::string_view hashName,
                                             TextEncoding encoding = TextEncoding::UTF8);
    static std::string GetMD5String(std::string_view text, TextEncoding encoding = TextEncoding::UTF8);
    /// The text's bytes in an encoding; characters ASCII cannot hold become '?'.
    static std::string Encode(std::string_view text, TextEncoding encoding);

    // Paths
    static std::string PathCombine(char separator, const std::vector<std::string>& parts);
    static std::string PathCombine(const std::vector<std::string>& parts) { return PathCombine('/', parts); }
    static std::string GetParentPath(const std::string& path);
    static bool PathIsSame(const std::string& first, const std::string& second);

    // Scene objects
    /// A new node with the components; under `parent` when one is given, else owned by the caller.
    template <class... C>
    static std::unique_ptr<eng::Node> CreateGameObject(std::string name) {
        auto node = std::make_unique<eng::Node>(std::move(name));
        (node->AddComponent<C>(), ...);
        return node;
    }
    template <class... C>
    static eng::Node& CreateGameObject(eng::Node& parent, std::string name) {
        return Place(parent, CreateGameObject<C...>(std::move(name)));
    }
    /// A copy of the template, named as it is, with a reset local transform.
    static std::unique_ptr<eng::Node> CreateGameObject(const eng::Node& prefab);
    static eng::Node& CreateGameObject(const eng::Node& prefab, eng::Node& parent);
    /// Destroys the node when there is one. It leaves at the end of the frame: freeing it at once
    /// would pull it from under code of its own that may be running.
    static void SafeDestroy(eng::Node* node);
    static void SetLayer(eng::Node& node, int layer, bool withChildren);
    /// By the layer's name; an unknown name is logged and changes nothing.
    static void SetLayer(eng::Node& node, std::string_view layerName, bool withChildren);
    static int LayerOf(const eng::Node& node);
    static std::optional<int> NameToLayer(std::string_view layerName);
    /// The names from the topmost ancestor's child down to the node, joined by '/'.
    static std::string GetTransformPath(const eng::Node& node);
    /// The first node of the subtree (the root and inactive nodes included) with that name.
    static eng::Node* GetChildTransformByName(eng::Node& root, std::string_view name);
    /// The T components on `origin`'s node and below it, not entering a descendant that carries
    /// a component of origin's own type.
    template <class T, class Origin>
    static std::vector<T*> GetComponentsInChildrenUtilOrigin(const Origin& origin) {
        std::vector<T*> found;
        GetComponentsInChildrenUtilOrigin<T, Origin>(origin.GetNode(), found, true);
        return found;
    }
    template <class T, class Origin>
    static void GetComponentsInChildrenUtilOrigin(const eng::Node& node, std::vector<T*>& found, bool isOrigin) {
        if (!isOrigin && node.GetComponent<Origin>()) return;
        for (const auto& component : node.Components())
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        for (size_t i = 0; i < node.ChildCount(); ++i)
            GetComponentsInChildrenUtilOrigin<T, Origin>(*node.Child(i), found, false);
    }

    // Files: the folder is made when missing; false, with a logged error, when the write fails.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text,
                             TextEncoding encoding = TextEncoding::UTF8);
    static bool WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

    // Colours
    static eng::Color ToColor(int r, int g, int b, int a);
    static eng::Color ToColor(Color32 colour);
    /// "#RRGGBBAA" in hexadecimal digits of either case; anything else is logged and gives white.
    static eng::Color ToColor(std::string_view text);
    /// A hexadecimal digit's value; 0 for any other character.
    static int Get0XValue(char digit);

    // Network end points: numeric addresses only; none, with a logged error, otherwise.
    static std::optional<IPEndPoint> ToIPEndPoint(std::string_view host, int port);
    /// "host:port", split at the last colon; an IPv6 host may stand in brackets.
    static std::optional<IPEndPoint> ToIPEndPoint(std::string_view address);

    static void ExitApplication();

private:
    static eng::Node& Place(eng::Node& parent, std::unique_ptr<eng::Node> node);
};

}  // namespace game
