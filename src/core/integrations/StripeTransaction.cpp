/*
 * Decodes one balance transaction from JSON, giving up at the first key that is missing or
 * mistyped.
 */
#include "core/integrations/StripeTransaction.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

StripeTransaction StripeTransaction::decode(const nlohmann::json& value) {
    json::requireObject(value, "balance transaction");
    StripeTransaction row;
    row.id = json::requireString(value, "id");
    row.amount = json::requireInt(value, "amount");
    row.fee = json::requireInt(value, "fee");
    // Stored as sent; it is not compared with amount minus fee.
    row.net = json::requireInt(value, "net");
    row.currency = json::requireString(value, "currency");
    row.type = json::requireString(value, "type");
    // StripeClient::transactions compares this with its window bounds.
    row.created = json::requireInt(value, "created");
    return row;
}

} // namespace quillbrook
