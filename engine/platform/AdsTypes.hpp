#pragma once

#include <cstdint>
#include <string>

namespace dv {

// Why an ad could not be loaded or shown. Codes follow the usual mobile ads numbering: 0 internal,
// 1 invalid request, 2 network, 3 no fill.
struct AdError {
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;

    int code = kInternalError;
    std::string message;
    std::string domain = "dv.ads";

    const std::string& GetMessage() const { return message; }
    int GetCode() const { return code; }
    // "<message> (code <n>, <domain>)", what the game logs.
    std::string ToString() const;
};

using LoadAdError = AdError;

// What the network says about one served ad, for the logs.
struct ResponseInfo {
    std::string responseId;
    std::string adapterName;

    std::string GetResponseId() const { return responseId; }
    // "{ ResponseId: <id>, Adapter: <name> }".
    std::string ToString() const;
};

// Money an impression earned: `valueMicros` millionths of the currency unit.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };

    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    Precision precision = Precision::Unknown;

    std::int64_t Value() const { return valueMicros; }
    const std::string& CurrencyCode() const { return currencyCode; }
};

// What the player earned by watching to the end.
struct Reward {
    std::string type;
    double amount = 0;
};

// Options of one ad request. The stand-in ignores them; they are here so calls read like a real one.
struct AdRequest {
    std::string contentUrl;
};

// The SDK's answer to Initialize.
struct InitializationStatus {
    bool ready = true;
    std::string adapterName;
};

}  // namespace dv
