/*
 * Turns a JSON object into the cash desk's settings, or into one message that names the first
 * problem and where it lies. All readers write to the same error string, and its being empty is
 * the sign of success. FromJson can therefore call them in a row without testing after each one,
 * and checks ranges and order only once everything has been read. Load fetches the JSON by its
 * path and adds that path to the message.
 */
#include "busline/CashDeskContent.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Resources.h"

namespace {

using json = nlohmann::json;

/// Reads fields of one object, keeping the first problem with its path.
class Fields {
public:
    // Keeps references to the object and the error string, so both must outlive this reader; the
    // path is its own copy.
    Fields(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {
        if (!object_.is_object()) Fail("is not an object");
    }

    bool Ok() const { return error_.empty(); }
    void Fail(const std::string& problem) {
        // Later problems are dropped, since they often follow from the first. A message reads
        // like: desk.changeMoney[2] lacks "value".
        if (error_.empty()) error_ = path_ + " " + problem;
    }
    // A missing optional field gives null without an error, and the readers below then leave their
    // target alone, so its default stands. A key whose value is JSON null counts as present and
    // fails the type test.
    const json* Field(const char* key, bool required) {
        if (object_.is_object() && object_.contains(key)) return &object_[key];
        if (required) Fail(std::string("lacks \"") + key + "\"");
        return nullptr;
    }
    void Number(const char* key, float& out, bool required = false) {
        const json* field = Field(key, required);
        if (!field) return;
        if (field->is_number())
            out = field->get<float>();
        else
            Fail(std::string("has a \"") + key + "\" that is not a number");
    }
    void Count(const char* key, int& out) {
        const json* field = Field(key, false);
        if (!field) return;
        // Tests how the number is written, not only its value: 5 passes, while 5.0 is stored as a
        // floating-point number and is refused.
        if (field->is_number_integer())
            out = field->get<int>();
        else
            Fail(std::string("has a \"") + key + "\" that is not a whole number");
    }
    void Text(const char* key, std::string& out, bool required = false) {
        const json* field = Field(key, required);
        if (!field) return;
        if (field->is_string())
            out = field->get<std::string>();
        else
            Fail(std::string("has a \"") + key + "\" that is not a text");
    }
    void Size(const char* key, glm::vec2& out) {
        const json* field = Field(key, false);
        if (!field) return;
        // The order matters: the elements are looked at only after the value is known to be an
        // array of exactly two. [64, 0] is refused because both sides must be above 0.
        if (field->is_array() && field->size() == 2 && (*field)[0].is_number() &&
            (*field)[1].is_number() && (*field)[0].get<float>() > 0.0f &&
            (*field)[1].get<float>() > 0.0f) {
            out = {(*field)[0].get<float>(), (*field)[1].get<float>()};
        } else {
            Fail(std::string("has a \"") + key + "\" that is not [width, height] above 0");
        }
    }
    std::string PathOf(const std::string& key) const { return path_ + "." + key; }

private:
    const json& object_;
    std::string path_;
    std::string& error_;
};

std::vector<CashDeskContent::Denomination> ReadMoney(Fields& desk, const json* list,
                                                     const std::string& path, std::string& error) {
    std::vector<CashDeskContent::Denomination> money;
    // The caller's Field call has already reported the missing list.
    if (!list) return money;
    if (!list->is_array() || list->empty()) {
        desk.Fail("has a list \"" + path + "\" that is empty or not a list");
        return money;
    }
    // Stops at the first error, including one left by an earlier list. The partial result does no
    // harm, as FromJson then returns nothing.
    for (std::size_t i = 0; i < list->size() && error.empty(); ++i) {
        Fields item((*list)[i], desk.PathOf(path) + "[" + std::to_string(i) + "]", error);
        CashDeskContent::Denomination denomination;
        item.Number("value", denomination.value, true);
        item.Text("picture", denomination.picture);
        // Written as a negation so that NaN, which fails every comparison, is refused too.
        if (item.Ok() && !(denomination.value > 0.0f)) item.Fail("has a value that is not above 0");
        money.push_back(denomination);
    }
    return money;
}

void ReadTicket(Fields& desk, const char* key, CashDeskContent::TicketKind& kind,
                std::string& error) {
    const json* field = desk.Field(key, false);
    if (!field) return;
    Fields ticket(*field, desk.PathOf(key), error);
    ticket.Text("name", kind.name);
    ticket.Number("price", kind.price);
    ticket.Text("picture", kind.picture);
    // A price of 0 is allowed.
    if (ticket.Ok() && kind.price < 0.0f) ticket.Fail("has a price below 0");
}

void ReadSounds(Fields& desk, CashDeskContent& content, std::string& error) {
    const json* field = desk.Field("sounds", false);
    if (!field) return;
    Fields sounds(*field, desk.PathOf("sounds"), error);
    sounds.Text("print", content.printSound);
    sounds.Text("ticket", content.ticketSound);
    sounds.Text("money", content.moneySound);
}

// Compares each value with the one before: 5, 10, 20 passes, while 5, 10, 10 fails at the third. A
// single entry passes. The change money is not held to this order.
void CheckRising(Fields& desk, const std::vector<CashDeskContent::Denomination>& money) {
    for (std::size_t i = 1; i < money.size(); ++i) {
        if (!(money[i].value > money[i - 1].value)) {
            desk.Fail("has \"passengerMoney\" that does not rise strictly (smallest first)");
            return;
        }
    }
}

}  // namespace

std::optional<CashDeskContent> CashDeskContent::FromJson(const nlohmann::json& json,
                                                         std::string& error) {
    // Text left over from an earlier call would count as a failure and also keep the real problem
    // from being recorded.
    error.clear();
    Fields desk(json, "desk", error);
    CashDeskContent content;
    content.passengerMoney =
        ReadMoney(desk, desk.Field("passengerMoney", true), "passengerMoney", error);
    content.changeMoney = ReadMoney(desk, desk.Field("changeMoney", true), "changeMoney", error);
    ReadTicket(desk, "normalTicket", content.normalTicket, error);
    ReadTicket(desk, "halfTicket", content.halfTicket, error);
    desk.Count("maxTicketCount", content.maxTicketCount);
    desk.Number("printSeconds", content.printSeconds);
    desk.Size("moneyPictureSize", content.moneyPictureSize);
    desk.Size("ticketPictureSize", content.ticketPictureSize);
    ReadSounds(desk, content, error);
    // Leaves before the checks below, which are meant for values that were read without error.
    if (!desk.Ok()) return std::nullopt;
    CheckRising(desk, content.passengerMoney);
    // These checks run on the final values, so a default kept for an absent key has to pass them
    // as well.
    if (desk.Ok() && content.maxTicketCount < 1) desk.Fail("has a \"maxTicketCount\" below 1");
    if (desk.Ok() && !(content.printSeconds > 0.0f))
        desk.Fail("has a \"printSeconds\" that is not above 0");
    if (!desk.Ok()) return std::nullopt;
    return content;
}

std::optional<CashDeskContent> CashDeskContent::Load(std::string_view contentPath,
                                                     std::string& error) {
    std::string why;
    const nlohmann::json* json = Resources::LoadJson(contentPath, &why);
    if (!json) {
        error = "content \"" + std::string(contentPath) + "\" cannot be read: " + why;
        return std::nullopt;
    }
    std::optional<CashDeskContent> content = FromJson(*json, error);
    // Puts the file in front of the place inside it, as in "path: desk.normalTicket has a price
    // below 0". On success the error is left empty.
    if (!content) error = std::string(contentPath) + ": " + error;
    return content;
}
