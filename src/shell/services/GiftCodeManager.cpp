/*
 * Sends a gift code to the configured service and grants the diamonds its reply lists.
 * SubmitGiftCode checks the settings and the code, then starts a coroutine that builds the signed
 * body, waits for the reply and passes a successful one to Grant. The reply is read leniently
 * field by field, and its amounts are checked only at the grant. Text from the service goes
 * through ForLog before it is logged.
 */
#include "shell/services/GiftCodeManager.h"

#include "engine/animation/ParticlePool.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/net/Digest.h"
#include "shell/config/Deployment.h"
#include "shell/core/DiamondPurse.h"
#include "shell/core/Utf8.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0); }

std::string Setting(std::string_view key) { return Deployment::Instance().Get(key); }

std::string ApiUrl() {
    // Trailing slashes are dropped, so the setting gives the same address with or without them.
    std::string base = Setting(Deployment::GiftCodeUrlKey);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(GiftCodeManager::ApiPath);
}

/// The reply as the service's record; none for a reply that is not one, with the reason.
std::optional<GiftCodeManager::GiftCodeResult> ReadResult(const std::string& text, std::string& error) {
    // The false turns exceptions off: bad text gives a discarded value, tested next.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "the reply is not JSON";
        return std::nullopt;
    }
    // A JSON null gives no result and no error text, so Grant ends without logging anything.
    if (root.is_null()) return std::nullopt;
    if (!root.is_object()) {
        error = "the reply is not a JSON object";
        return std::nullopt;
    }
    GiftCodeManager::GiftCodeResult result;
    if (auto id = root.find("activity_id"); id != root.end() && id->is_string()) result.activity_id = *id;
    const auto items = root.find("content_obj");
    // A missing or null list is a valid reply that grants nothing; only a value of another type is
    // an error.
    if (items == root.end() || items->is_null()) return result;
    if (!items->is_array()) {
        error = "content_obj is not a list";
        return std::nullopt;
    }
    for (const auto& item : *items) {
        GiftCodeManager::GiftCodeContent content;
        if (item.is_object()) {
            if (auto name = item.find("name"); name != item.end() && name->is_string()) content.name = *name;
            if (auto number = item.find("number"); number != item.end()) {
                // Capped before the cast, so 18446744073709551615 becomes 9223372036854775807
                // instead of turning negative. A fraction or a string leaves the default number.
                if (number->is_number_unsigned()) content.number = int64_t(std::min<uint64_t>(number->get<uint64_t>(), INT64_MAX));
                else if (number->is_number_integer()) content.number = number->get<int64_t>();
            }
        }
        result.content_obj.push_back(std::move(content));
    }
    return result;
}

}  // namespace

bool GiftCodeManager::Configured() {
    return !Setting(Deployment::GiftCodeUrlKey).empty() && !Setting(Deployment::GiftCodeClientIdKey).empty() &&
           !Setting(Deployment::GiftCodeNonceKey).empty();
}

GiftCodeManager::SubmitResult GiftCodeManager::SubmitGiftCode(std::string rGiftCode) {
    if (!Configured()) {
        eng::Log::Warning("Gift codes are not configured in this deployment; the code was not sent");
        return SubmitResult::NotConfigured;
    }
    // The length is counted in code points, not bytes: "é" takes two bytes in UTF-8 but counts as
    // one.
    const auto codePoints = Utf8::Decode(rGiftCode);
    if (!codePoints || codePoints->empty() || codePoints->size() > MaxCodeLength) {
        eng::Log::Warning("A gift code must be 1 to {} characters of UTF-8; the code was not sent", MaxCodeLength);
        return SubmitResult::InvalidCode;
    }
    // Started means only that the task was handed over; the outcome shows up later in the log and
    // the purse.
    Tasks().Start(StartRequest(std::move(rGiftCode)), "gift code request");
    return SubmitResult::Started;
}

// Hashes the three values joined without separators: timestamp 100, nonce "ab" and client id "x"
// are hashed as "100abx", giving 40 lower-case hex digits.
std::string GiftCodeManager::GetSign(int64_t timestamp, std::string_view nonceStr, std::string_view clientId) {
    const std::string text = std::to_string(timestamp) + std::string(nonceStr) + std::string(clientId);
    return eng::LowerHex(eng::Sha1(text));
}

std::string GiftCodeManager::RequestBody(std::string_view clientId, std::string_view giftCode,
                                         std::string_view characterId, std::string_view nonceStr, int64_t timestamp) {
    nlohmann::ordered_json body;
    body["client_id"] = clientId;
    body["gift_code"] = giftCode;
    body["character_id"] = characterId;
    body["nonce_str"] = nonceStr;
    body["timestamp"] = timestamp;
    // Must use the same timestamp and nonce as the fields above, or the signature would not match
    // the body.
    body["sign"] = GetSign(timestamp, nonceStr, clientId);
    constexpr int OneLine = -1;
    constexpr bool EnsureAscii = false;  // non-ASCII goes out as UTF-8
    // Strict makes dump throw on invalid UTF-8 instead of altering it; StartRequest catches that
    // and sends nothing.
    return body.dump(OneLine, ' ', EnsureAscii, nlohmann::json::error_handler_t::strict);
}

// Makes text fit for one log entry: control characters, line breaks among them, are dropped, and
// bytes that do not decode become "?".
std::string GiftCodeManager::ForLog(std::string_view text) {
    std::string safe;
    for (size_t at = 0; at < text.size();) {
        const auto codePoint = Utf8::Next(text, at);
        if (codePoint && IsControl(*codePoint)) continue;
        std::string piece;
        Utf8::Append(piece, codePoint.value_or(U'?'));
        // Stops before a character that would not fit whole, so the cut never splits one: with one
        // byte left, a two-byte character is left out.
        if (safe.size() + piece.size() > MaxLoggedBytes) break;
        safe += piece;
    }
    return safe;
}

// Takes the code by value, so the coroutine owns its copy and does not depend on the caller's
// string.
eng::Task<> GiftCodeManager::StartRequest(std::string code) {
    const std::string clientId = Setting(Deployment::GiftCodeClientIdKey);
    const std::string nonceStr = Setting(Deployment::GiftCodeNonceKey);
    const int64_t timestamp = eng::Engine::Instance().GetHost().UtcSeconds();

    eng::HttpRequest request;
    request.Url = ApiUrl();
    request.Headers = {{"Content-Type", std::string(contentType)}};
    try {
        request.Body = RequestBody(clientId, code, eng::Engine::Instance().DeviceId(), nonceStr, timestamp);
    } catch (const nlohmann::json::exception& error) {
        eng::Log::Error("The gift code request could not be written: {}", error.what());
        co_return;
    }
    request.ConnectSeconds = ConnectSeconds;
    request.TotalSeconds = TotalSeconds;

    // Counted only after the body has been built, so the early exit above leaves the count
    // unchanged.
    ++mRunning;
    auto wait = eng::Http::Instance().Post(std::move(request));
    const eng::HttpReply reply = co_await wait;
    --mRunning;

    if (!reply.Succeeded()) {
        eng::Log::Error("API request failed: {}", ForLog(reply.Error));
        // An error reply may carry a body that explains the failure, so it is logged as well, but
        // never granted.
        if (!reply.Body.empty()) eng::Log::Error("{}", ForLog(reply.Body));
        co_return;
    }
    eng::Log::Info("API request succeeded");
    eng::Log::Info("{}", ForLog(reply.Body));
    Grant(reply.Body);
}

// Handles the items one by one: diamond items of 10 and 20 make two additions, two saves and two
// effects. Items with another name are passed over, and one out of range does not stop the rest.
void GiftCodeManager::Grant(const std::string& reply) {
    std::string error;
    const auto result = ReadResult(reply, error);
    if (!result) {
        if (!error.empty()) eng::Log::Error("The gift code reply could not be read: {}", error);
        return;
    }
    DiamondPurse* purse = DiamondPurse::OfPlayer();
    for (const GiftCodeContent& item : result->content_obj) {
        if (item.name != DiamondRewardName) continue;
        // Keeps a zero or negative amount from reaching the purse, where -5 would take diamonds
        // away.
        if (item.number < 1 || item.number > MaxItemNumber) {
            eng::Log::Warning("A gift code item of {} diamonds was skipped: an item grants 1 to {}", item.number,
                              MaxItemNumber);
            continue;
        }
        // Tested only once a valid diamond item turns up, so a reply without one logs no error
        // when there is no player.
        if (!purse) {
            eng::Log::Error("Gift code diamonds could not be granted: there is no player");
            return;
        }
        purse->SetDiamond(DiamondPurse::SaturatingAdd(purse->Diamond(), int(item.number)));
        purse->SavePlayerDiamond();
        eng::ParticlePool::Instance().Play(std::string(DiamondParticle), {0, 0, 0}, std::string(DiamondSound));
    }
}

}  // namespace game
