#pragma once
// The deployment's own settings: the community chat-group number and the addresses and ids of the
// online services. They live in Assets/Deployment.json, outside the code, and the repository ships
// the file empty; a key that is missing reads as the empty text.

#include "shell/core/Singleton.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class Deployment : public Singleton<Deployment> {
public:
    static constexpr std::string_view Address = "Assets/Deployment.json";

    static constexpr std::string_view ChatGroupKey = "ChatGroup";
    /// The redemption service's address: scheme, host and an optional port, without a path.
    static constexpr std::string_view GiftCodeUrlKey = "GiftCodeUrl";
    static constexpr std::string_view GiftCodeClientIdKey = "GiftCodeClientId";
    static constexpr std::string_view GiftCodeNonceKey = "GiftCodeNonce";
    static constexpr std::string_view SponsorUrlKey = "SponsorUrl";
    static constexpr std::string_view SessionSecrectKey = "SessionSecrect";
    /// "none" (or empty) for no rewarded videos, "development" for the countdown stand-in.
    static constexpr std::string_view AdsProviderKey = "AdsProvider";
    static constexpr std::string_view AdsAppIdKey = "AdsAppId";
    static constexpr std::string_view AdsAppKeyKey = "AdsAppKey";
    static constexpr std::string_view AdsPlacementIdKey = "AdsPlacementId";
    static constexpr std::string_view StoreUrlKey = "StoreUrl";

    /// The text under a key; empty when the key is missing or not a text.
    std::string Get(std::string_view key) const;

    /// Reads settings from a JSON object's text; anything else is logged and leaves none.
    void Load(std::string_view text);

private:
    friend class Singleton<Deployment>;
    Deployment();

    std::unordered_map<std::string, std::string> mValues;
};

}  // namespace game
