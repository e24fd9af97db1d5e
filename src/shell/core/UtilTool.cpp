/*
 * General helpers for angles, digests, text encoding, paths, scene nodes, layers, files, colours
 * and network addresses. They keep no state of their own; what lasts is in the nodes, files and
 * engine objects they act on. Overloads narrow down to one worker: text digests pass through
 * Encode and HashAlgorithmByString, both file writers end in WriteFile, and the text forms of
 * colours, layers and end points are parsed before the typed overload is called. Bad input is
 * mostly logged and answered with an empty or default result.
 */
#include "shell/core/UtilTool.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "shell/config/Deployment.h"
#include "shell/core/Utf8.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>

namespace game {
namespace {

constexpr float ChannelMax = 255;
constexpr int MaxPort = 65535;
constexpr size_t ColourTextLength = 9;  // '#' and eight digits
constexpr int HexDigitBase = 16;
/// Past this, whole turns are taken off by division: subtracting 360 no longer changes a float.
constexpr float LoopLimit = UtilTool::FullTurn * 1024;
constexpr char AsciiReplacement = '?';
constexpr char32_t LastAscii = 0x7F;

struct NamedLayer {
    std::string_view Name;
    int Layer;
};
// The numbers skip 3, so a layer's place in this table is not its number.
constexpr std::array<NamedLayer, 5> Layers = {{
    {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
}};

/// A node's parent, where the scene's own root counts as none: a node placed at the top of the
/// scene has no parent, as the game sees it.
const eng::Node* ParentOf(const eng::Node& node) {
    const eng::Node* parent = node.Parent();
    return parent && parent != &eng::Scene::Instance().Root() ? parent : nullptr;
}

char OtherSeparator(char separator) { return separator == '/' ? '\\' : '/'; }

// Turns the other slash into `separator` and drops one trailing separator: "a\b/" with '/' gives
// "a/b", and "/" alone gives an empty string.
std::string Normalise(std::string part, char separator) {
    std::replace(part.begin(), part.end(), OtherSeparator(separator), separator);
    if (!part.empty() && part.back() == separator) part.pop_back();
    return part;
}

bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    // A failure here is not reported by itself; opening the file then fails and is logged below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), std::streamsize(bytes.size()));
    if (!file) {
        eng::Log::Error("Could not write {}", path.string());
        return false;
    }
    return true;
}

}  // namespace

std::string UtilTool::SessionSecrect() { return Deployment::Instance().Get(Deployment::SessionSecrectKey); }

// Brings an angle into -180 to 180 with both ends kept: 540 gives 180 and -540 gives -180. NaN and
// infinity come back unchanged; fmod would turn infinity into NaN.
float UtilTool::WrapAngle(float angle) {
    if (!std::isfinite(angle)) return angle;
    // The remainder is smaller than one turn and keeps its sign, so the loops below have at most
    // one step left.
    if (std::fabs(angle) > LoopLimit) angle = std::fmod(angle, FullTurn);
    while (angle > HalfTurn) angle -= FullTurn;
    while (angle < -HalfTurn) angle += FullTurn;
    return angle;
}

eng::DigestBytes UtilTool::GetMD5(const std::string& file) { return GetMD5(std::vector<std::string>{file}); }

// Digests the contents of the files as one run of bytes. The list is taken by value and sorted, so
// the caller's order does not change the result. Names and file boundaries are not part of the
// digest, and a path that is no regular file is skipped without a log line.
eng::DigestBytes UtilTool::GetMD5(std::vector<std::string> files) {
    std::sort(files.begin(), files.end());
    eng::Md5Stream digest;
    std::array<char, Md5BufferSize> buffer{};
    // Carried over from file to file, so a block may hold the end of one and the start of the
    // next.
    size_t filled = 0;
    const auto feed = [&](size_t count) {
        if (!digest.Update({reinterpret_cast<const uint8_t*>(buffer.data()), count}))
            eng::Log::Error("MD5 digest: a block of {} bytes was refused", count);
    };
    for (const std::string& name : files) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(name, error)) continue;
        std::ifstream file(name, std::ios::binary);
        while (file) {
            file.read(buffer.data() + filled, std::streamsize(buffer.size() - filled));
            // A short read at the end of a file fails the stream and ends the loop, but its bytes
            // still count. The buffer is emptied as soon as it is full, so each read asks for at
            // least one byte.
            filled += size_t(file.gcount());
            if (filled == buffer.size()) {
                feed(filled);
                filled = 0;
            }
        }
    }
    // The rest that did not fill a block; it must go in before Final.
    feed(filled);
    return digest.Final();
}

std::string UtilTool::ToHEXString(std::span<const uint8_t> bytes) {
    std::string text = eng::LowerHex(bytes);
    // The unsigned char parameter matters: toupper is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// UTF8 is returned as it came, unchecked. ASCII gives one '?' for each character past 0x7F and for
// each invalid byte, which arrives here as U+FFFD. Any other encoding gives UTF-16, low byte first
// and without a byte order mark, so "A" becomes 41 00.
std::string UtilTool::Encode(std::string_view text, TextEncoding encoding) {
    if (encoding == TextEncoding::UTF8) return std::string(text);
    std::string bytes;
    for (size_t at = 0; at < text.size();) {
        const char32_t codePoint = Utf8::Next(text, at).value_or(U'\uFFFD');
        if (encoding == TextEncoding::ASCII) {
            bytes.push_back(codePoint <= LastAscii ? char(codePoint) : AsciiReplacement);
            continue;
        }
        const auto unit = [&](char16_t value) {
            bytes.push_back(char(value & 0xFF));
            bytes.push_back(char(value >> 8));
        };
        if (codePoint < 0x10000) {
            unit(char16_t(codePoint));
        } else {
            // Past U+FFFF a character takes two units: U+1F600 has offset 0xF600, whose upper bits
            // give 0xD83D and lower ten bits 0xDE00.
            const char32_t offset = codePoint - 0x10000;
            unit(char16_t(0xD800 + (offset >> 10)));
            unit(char16_t(0xDC00 + (offset & 0x3FF)));
        }
    }
    return bytes;
}

// The digest is of the encoded bytes, so the same text gives different results under UTF8 and
// UTF-16. An unknown algorithm gives an empty string.
std::string UtilTool::HashAlgorithmByString(std::string_view text, std::string_view hashName, TextEncoding encoding) {
    const auto digest = eng::DigestByName(hashName, Encode(text, encoding));
    if (!digest) {
        eng::Log::Error("Unknown digest algorithm \"{}\"", hashName);
        return {};
    }
    return ToHEXString(*digest);
}

std::string UtilTool::GetMD5String(std::string_view text, TextEncoding encoding) {
    return HashAlgorithmByString(text, "MD5", encoding);
}

// Joins with one separator between parts: "a/", "b\c" and "/d" with '/' give "a/b/c/d". Empty
// parts after the first are skipped, but an empty first part makes the result start with the
// separator.
std::string UtilTool::PathCombine(char separator, const std::vector<std::string>& parts) {
    if (parts.empty()) return {};
    std::string path = Normalise(parts.front(), separator);
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        std::string part = Normalise(parts[i], separator);
        // A part that was just a separator is empty by now, so the test for empty must come before
        // front(). It adds a lone separator: "a" and "/" give "a/".
        if (part.empty() || part.front() != separator) part.insert(part.begin(), separator);
        path += part;
    }
    return path;
}

// The parent is found by the platform's own path rules, and backslashes left in it then become
// '/'. A bare file name gives an empty string.
std::string UtilTool::GetParentPath(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    std::replace(parent.begin(), parent.end(), '\\', '/');
    return parent;
}

// Compares the text of the paths after making them absolute and folding "." and "..", so the files
// need not exist. Links are not followed, and a trailing slash makes a difference.
bool UtilTool::PathIsSame(const std::string& first, const std::string& second) {
    std::error_code error;
    const auto full = [&](const std::string& path) {
        return std::filesystem::absolute(path, error).lexically_normal().string();
    };
    return full(first) == full(second);
}

// The copy has no parent yet and belongs to the caller. It is given the prefab's name whatever
// Clone called it.
std::unique_ptr<eng::Node> UtilTool::CreateGameObject(const eng::Node& prefab) {
    std::unique_ptr<eng::Node> copy = prefab.Clone();
    copy->SetName(prefab.Name());
    return copy;
}

eng::Node& UtilTool::CreateGameObject(const eng::Node& prefab, eng::Node& parent) {
    return Place(parent, CreateGameObject(prefab));
}

// Hands the node over to `parent` and resets its local transform, so a position, rotation or scale
// set on the node or its prefab beforehand is lost. The reference returned is to the node now
// owned by the parent.
eng::Node& UtilTool::Place(eng::Node& parent, std::unique_ptr<eng::Node> node) {
    eng::Node& placed = parent.AddChild(std::move(node));
    placed.SetLocalPosition({0, 0, 0});
    placed.SetLocalRotation(0);
    placed.SetLocalScale({1, 1, 1});
    return placed;
}

// Accepts null and a node already marked destroyed. The pointer must still point to a live object,
// because the mark is read from it.
void UtilTool::SafeDestroy(eng::Node* node) {
    if (node && !node->IsDestroyed()) node->Destroy();
}

// An invalid layer is refused before anything changes, so the tree is not left half set. The layer
// is kept in a NodeLayer component, added the first time; with `withChildren` the call goes down
// through all descendants.
void UtilTool::SetLayer(eng::Node& node, int layer, bool withChildren) {
    if (layer < 0 || layer > MaxLayer) {
        eng::Log::Error("Layer {} is outside 0 to {}", layer, MaxLayer);
        return;
    }
    auto* tag = node.GetComponent<NodeLayer>();
    if (!tag) tag = &node.AddComponent<NodeLayer>();
    tag->Layer = layer;
    if (withChildren)
        for (size_t i = 0; i < node.ChildCount(); ++i) SetLayer(*node.Child(i), layer, true);
}

void UtilTool::SetLayer(eng::Node& node, std::string_view layerName, bool withChildren) {
    if (auto layer = NameToLayer(layerName)) SetLayer(node, *layer, withChildren);
    else eng::Log::Error("Unknown layer \"{}\"", layerName);
}

// A node that was never given a layer counts as 0, the "Default" layer.
int UtilTool::LayerOf(const eng::Node& node) {
    const auto* tag = node.GetComponent<NodeLayer>();
    return tag ? tag->Layer : 0;
}

// The match is exact, including case; a name outside the table gives none.
std::optional<int> UtilTool::NameToLayer(std::string_view layerName) {
    for (const NamedLayer& named : Layers)
        if (named.Name == layerName) return named.Layer;
    return std::nullopt;
}

// Walks up from the node and stops at the one without a parent, which is left out of the path. For
// C under B under a top node A the result is "B/C"; for A itself it is empty.
std::string UtilTool::GetTransformPath(const eng::Node& node) {
    std::vector<const eng::Node*> chain;
    for (const eng::Node* at = &node; ParentOf(*at); at = ParentOf(*at)) chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

// Searches depth first and starts with `root` itself, so of several nodes with the name the first
// in child order wins, even if another lies nearer the root.
eng::Node* UtilTool::GetChildTransformByName(eng::Node& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (eng::Node* found = GetChildTransformByName(*root.Child(i), name)) return found;
    return nullptr;
}

bool UtilTool::WriteAllText(const std::filesystem::path& path, std::string_view text, TextEncoding encoding) {
    return WriteFile(path, Encode(text, encoding));
}

bool UtilTool::WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    return WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// Maps 0 to 255 onto 0 to 1. Values outside that range are not clamped here.
eng::Color UtilTool::ToColor(int r, int g, int b, int a) {
    return {float(r) / ChannelMax, float(g) / ChannelMax, float(b) / ChannelMax, float(a) / ChannelMax};
}

eng::Color UtilTool::ToColor(Color32 colour) { return ToColor(colour.r, colour.g, colour.b, colour.a); }

// Reads "#RRGGBBAA" in either case, with alpha required: "#FF8000FF" gives 1, about 0.502, 0 and
// 1. Other text is logged and gives opaque white.
eng::Color UtilTool::ToColor(std::string_view text) {
    const bool wellFormed = text.size() == ColourTextLength && text.front() == '#' &&
                            std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!wellFormed) {
        eng::Log::Error("malformed colour: {}", text);
        return {1, 1, 1, 1};
    }
    // Channel 1 reads characters 3 and 4, so "80" gives 8 * 16 + 0 = 128.
    const auto channel = [&](size_t index) {
        return Get0XValue(text[1 + index * 2]) * HexDigitBase + Get0XValue(text[2 + index * 2]);
    };
    return ToColor(channel(0), channel(1), channel(2), channel(3));
}

// Gives 0 for a character that is no hex digit, the same as for '0', so callers must check the
// digits first, as ToColor does.
int UtilTool::Get0XValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return 0;
}

// Takes numeric addresses and looks up no names. IPv4 is tried before IPv6, and the address is
// written back in standard form, so "[0:0:0:0:0:0:0:1]" becomes "::1".
std::optional<IPEndPoint> UtilTool::ToIPEndPoint(std::string_view host, int port) {
    std::string address(host);
    if (address.size() > 2 && address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
    if (port < 0 || port > MaxPort) {
        eng::Log::Error("Port {} is outside 0 to {}", port, MaxPort);
        return std::nullopt;
    }
    // Sixteen bytes hold an IPv6 address, and an IPv4 one uses the first four.
    std::array<unsigned char, 16> bytes{};
    std::array<char, INET6_ADDRSTRLEN> text{};
    for (int family : {AF_INET, AF_INET6})
        if (inet_pton(family, address.c_str(), bytes.data()) == 1 &&
            inet_ntop(family, bytes.data(), text.data(), socklen_t(text.size())))
            return IPEndPoint{text.data(), port, family == AF_INET6};
    eng::Log::Error("\"{}\" is not a numeric IP address", host);
    return std::nullopt;
}

// Splits at the last colon, so "[::1]:80" gives host "[::1]" and port 80; the other overload
// strips the brackets and checks the port's upper limit.
std::optional<IPEndPoint> UtilTool::ToIPEndPoint(std::string_view address) {
    const size_t colon = address.rfind(':');
    int port = -1;
    if (colon != std::string_view::npos) {
        const std::string_view digits = address.substr(colon + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // The digits must be used up to the end, so "80a" is refused. -1 stands for no port, and a
        // parsed negative number fails the same test below.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) port = -1;
    }
    if (port < 0) {
        eng::Log::Error("\"{}\" is not host:port", address);
        return std::nullopt;
    }
    return ToIPEndPoint(address.substr(0, colon), port);
}

void UtilTool::ExitApplication() { eng::Engine::Instance().GetHost().RequestQuit(); }

}  // namespace game
