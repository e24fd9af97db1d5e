#pragma once
// Redeems promotional gift codes: sends the typed code in a signed JSON request to the redemption
// service over HTTPS and grants the diamonds its reply lists. Each submission is a routine of its
// own on the manager's node; several may run at once. The outcome reaches the player only as
// diamonds (and their effect); everything else goes to the engine's log.
//
// The service's address, the client id and the nonce are deployment settings, shipped empty; with
// no address, submitting only reports that gift codes are not configured. The sign is what the
// service asks for, SHA-1 over the timestamp, the nonce and the client id: anyone who knows those
// can make it, so it protects nothing, and the reply is checked as coming from an untrusted peer.

#include "engine/net/Http.h"
#include "engine/tasks/Task.h"
#include "shell/core/Singleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GiftCodeManager : public SingletonMono<GiftCodeManager> {
public:
    static constexpr std::string_view ApiPath = "/api/v1.0/cdk/game/submit-simple";
    static constexpr std::string_view contentType = "application/json";
    /// The longest code accepted, in characters.
    static constexpr size_t MaxCodeLength = 64;
    /// The most diamonds one reply item may grant; larger or non-positive amounts are refused.
    static constexpr int MaxItemNumber = 100000;
    /// The reward kind of diamonds.
    static constexpr std::string_view DiamondRewardName = "1";
    /// How much of a text from the service reaches the log.
    static constexpr size_t MaxLoggedBytes = 512;
    static constexpr std::string_view DiamondParticle = "DiamondParticle";
    static constexpr std::string_view DiamondSound = "Gold";

    enum class SubmitResult { Started, NotConfigured, InvalidCode };

    struct GiftCodeContent {
        std::optional<std::string> name;
        int64_t number = 0;  // wide, so that an amount beyond int is seen and refused
    };
    struct GiftCodeResult {
        std::string activity_id;
        std::vector<GiftCodeContent> content_obj;
    };

    /// Time limits of one request.
    double ConnectSeconds = eng::HttpRequest::DefaultConnectSeconds;
    double TotalSeconds = 20;

    /// Starts a redemption and returns at once. A code must be valid UTF-8 of 1 to 64 characters.
    SubmitResult SubmitGiftCode(std::string rGiftCode);

    /// Lowercase hex of the SHA-1 of the timestamp in decimal, the nonce and the client id.
    static std::string GetSign(int64_t timestamp, std::string_view nonceStr, std::string_view clientId);
    /// The request body: one line of JSON, its six members in the service's order.
    static std::string RequestBody(std::string_view clientId, std::string_view giftCode, std::string_view characterId,
                                   std::string_view nonceStr, int64_t timestamp);
    /// A text from the service made safe for one log line: control characters dropped, at most
    /// 512 bytes, never ending inside a character.
    static std::string ForLog(std::string_view text);

    /// Whether the deployment names a redemption service.
    static bool Configured();
    /// Routines still waiting for their reply.
    int RunningCount() const { return mRunning; }

private:
    eng::Task<> StartRequest(std::string code);
    static void Grant(const std::string& reply);

    int mRunning = 0;
};

}  // namespace game
