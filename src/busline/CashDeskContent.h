#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

/// The authored side of the ticket desk (content/tickets/desk.json): the
/// notes and coins passengers pay with, the change tray, the two ticket
/// kinds with their pictures and fallback prices, the largest order, the
/// length of the print animation and the sound clips.
///
///     { "passengerMoney": [ { "value": 1, "picture": "coin_1" }, … ],
///       "changeMoney":    [ { "value": 0.5, "picture": "coin_0_5" }, … ],
///       "normalTicket":   { "name": "Normal", "price": 10, "picture": "ticket_normal" },
///       "halfTicket":     { "name": "Half price", "price": 5, "picture": "ticket_half" },
///       "maxTicketCount": 4, "printSeconds": 1.0,
///       "moneyPictureSize": [90, 45], "ticketPictureSize": [120, 60],
///       "sounds": { "print": "…", "ticket": "…", "money": "…" } }
///
/// The prices are used only while no line is driven: a sale takes the line's
/// ticket price (and half of it).
struct CashDeskContent {
    static constexpr const char* kDefaultPath = "tickets/desk";

    struct Denomination {
        float value = 1.0f;
        std::string picture;
    };
    struct TicketKind {
        std::string name;
        float price = 1.0f;
        std::string picture;
    };

    /// What passengers pay with, smallest first (strictly rising).
    std::vector<Denomination> passengerMoney;
    /// What the driver counts change out of; one button each.
    std::vector<Denomination> changeMoney;
    TicketKind normalTicket{"Normal", 10.0f, "ticket_normal"};
    TicketKind halfTicket{"Half price", 5.0f, "ticket_half"};
    /// Upper bound of an order, tickets (at least 1).
    int maxTicketCount = 4;
    /// Length of the printed-ticket animation at speed 1, seconds.
    float printSeconds = 1.0f;
    /// Sizes of the flying money and the laid-out tickets, canvas units.
    glm::vec2 moneyPictureSize{90.0f, 45.0f};
    glm::vec2 ticketPictureSize{120.0f, 60.0f};
    /// Names of the game's sound clips (`GameSounds`).
    std::string printSound = "TicketPrinter";
    std::string ticketSound = "tap";
    std::string moneySound = "Coins";

    /// Reads and checks a desk: both money lists present and not empty,
    /// every value positive, passenger money strictly rising, an order of at
    /// least one ticket, a positive print time. Nothing is returned, and
    /// `error` names the field, when it is not a valid desk.
    static std::optional<CashDeskContent> FromJson(const nlohmann::json& json, std::string& error);
    /// Reads content/<path>.json; `error` starts with the path.
    static std::optional<CashDeskContent> Load(std::string_view contentPath, std::string& error);
};
