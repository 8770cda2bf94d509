/*
 * Plays ticket sales on a cash desk built from the shipped content and checks the order, the
 * passenger's payment, the change, the printing and the release of the bus. The end of boarding
 * opens an order; clicks then lay out tickets, count change and start printing, and frames carry
 * the printing to the sale's completion. The desk takes the fare, the stop and the bus from the
 * controller, so the fixture fills those in before a sale opens. Separate tests cover the money
 * arithmetic and the parsing of desk content without a scene.
 */
#include "busline/UICash.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "busline/BusStop.h"
#include "busline/BuslineTestSupport.h"
#include "busline/CashDeskContent.h"
#include "busline/CashDeskPrefab.h"
#include "busline/LinesManager.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

namespace busline_test {
namespace {

// Keeps a whole desk under a canvas together with the bus, line and stop the controller points at.
// Completed sales and tutorial hints are collected from the HUD events, so tests can check what
// the desk announces as well as what it shows.
class UICashTest : public BuslineTest {
protected:
    void SetUp() override {
        BuslineTest::SetUp();
        Input::Reset();
        Input::SetScreen(Canvas::kReferenceResolution, 96.0f);
        ui = engine->AddSystem(std::make_unique<UIEventSystem>());
        // Clicks come from the tests through Click alone, so real or simulated pointer input
        // cannot add any.
        ui->readsInput = false;
        engine->AddSystem(std::make_unique<TweenSystem>());
        GameObject* canvas = GameObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        std::string error;
        std::optional<CashDeskContent> content =
            CashDeskContent::Load(CashDeskContent::kDefaultPath, error);
        ASSERT_TRUE(content) << error;
        desk = CashDeskPrefab::Build(*content, &canvas->transform());
        cash = desk->GetComponent<UICash>();
        bus = GameObject::Create("Bus")->AddComponent<Vehicle>();
        controller->currentVehicle = bus;
        // The bus starts out held at the stop, so a finished sale has something to release: the
        // sale test expects this flag to be false at the end.
        bus->_onBusStop = true;
        line = MakeLine();
        controller->currentLine = line;
        stop = GameObject::Create("Stop")->AddComponent<BusStop>();
        controller->currentBusStop = stop;
        lines = GameObject::Create("Lines")->AddComponent<LinesManager>();

        connections.Listen(HudEvents::OnShowTutorialAction,
                           [this](const std::string& id) { hints.push_back(id); });
        connections.Listen(HudEvents::OnSellComplete, [this] { ++sellCompletes; });
        Frames(1);
    }
    void TearDown() override {
        // The listeners capture this fixture while the events are static, so they are disconnected
        // before the rest is torn down.
        connections.DisconnectAll();
        BuslineTest::TearDown();
    }

    // Paths are relative to the desk's Content object, and an empty path gives Content itself,
    // whose active state tells whether the desk is open.
    GameObject& Part(const std::string& path) {
        Transform* found = desk->transform().Find(path.empty() ? "Content" : "Content/" + path);
        if (!found) ADD_FAILURE() << "the desk has no " << path;
        return *found->gameObject();
    }
    std::string TextOf(const std::string& path) { return Part(path).GetComponent<Text>()->text(); }
    // True means that the click reached the part, not that the desk acted on it: once an order is
    // complete, a ticket button still returns true while its counter stays put.
    bool Press(const std::string& path) { return ui->Click(Part(path)); }
    bool PressChange(float value) {
        GameObject* button = CashDeskPrefab::ChangeButton(*desk, value);
        EXPECT_NE(button, nullptr) << value;
        return button && ui->Click(*button);
    }
    // Added items count at once, but removed ones are counted after a further frame, which is why
    // tests run Frames(1) after taking tickets back or clearing.
    int LaidOut(const std::string& container) { return Part(container).ChildCount(); }

    /// Boarding ends with this order on the desk.
    void Open(int normal, int half) {
        // The event rolls a random order and opens the desk, so the wanted counts have to be
        // written after it. The order text was made from the rolled numbers; tests that use this
        // helper therefore don't compare that text with their own counts.
        GameEvents::GetInstance()->PassengersEnterEnd(nullptr);
        cash->mNormalTicketsOrdered = normal;
        cash->mHalfPricesTicketsOrdered = half;
    }

    UIEventSystem* ui = nullptr;
    GameObject* desk = nullptr;
    UICash* cash = nullptr;
    Vehicle* bus = nullptr;
    BusLine* line = nullptr;
    BusStop* stop = nullptr;
    LinesManager* lines = nullptr;
    int sellCompletes = 0;
    std::vector<std::string> hints;
    EventConnections connections;
};

// Each step hands over the first denomination strictly above the amount left, or the largest when
// none is above it, until more than the sum is paid. For 100: 50 leaves 50, a second 50 leaves 0,
// and since 0 still needs something above it a 1 follows. For 120 two 50s leave 20, and the first
// value above 20 is another 50.
TEST(UICashMoney, PassengersPayWithTheFirstDenominationAboveWhatIsLeft) {
    const std::vector<float> denominations = {1, 2, 5, 10, 20, 50};
    struct Case {
        float sum;
        std::vector<float> handed;
    };
    const Case cases[] = {
        {10.0f, {20}}, {7.5f, {10}},  {120.0f, {50, 50, 50}}, {100.0f, {50, 50, 1}},
        {0.5f, {1}},   {49.0f, {50}}, {50.0f, {50, 1}},       {22.5f, {50}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UICash::PaymentFor(c.sum, denominations), c.handed) << c.sum;
        float paid = 0.0f;
        for (float value : c.handed)
            paid += value;
        EXPECT_GT(paid, c.sum) << "change is always due";
    }
    // With no denominations, or a sum that is not a number, nothing can be paid, and the answer is
    // empty rather than an endless search.
    EXPECT_TRUE(UICash::PaymentFor(10.0f, {}).empty());
    EXPECT_TRUE(UICash::PaymentFor(std::nanf(""), denominations).empty());
}

// The values 0.25 and 0.75 are exact in binary, so they are true halves: the first goes down to
// the even digit 2, the second up to 8. A zero decimal is dropped, and −0.01 rounds to zero
// without keeping its minus sign.
TEST(UICashMoney, AmountsShowOneDecimalWithHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {7.5f, "7.5"}, {10.0f, "10"}, {2.50f, "2.5"},  {0.25f, "0.2"},   {0.75f, "0.8"},
        {0.0f, "0"},   {-0.01f, "0"}, {120.0f, "120"}, {22.54f, "22.5"}, {-12.5f, "-12.5"},
    };
    for (const auto& [amount, shown] : cases)
        EXPECT_EQ(UICash::FormatAmount(amount), shown) << amount;
}

TEST_F(UICashTest, OrdersHaveOneToFourNormalTicketsAndFitTheLargestOrder) {
    line->ticketPrice = 15;
    // The order is random, so the bounds are checked over many rolls. Half-price tickets go up to
    // 4 − n − 1: two with one normal ticket, one with two, none with three or four.
    for (int i = 0; i < 200; ++i) {
        GameEvents::GetInstance()->PassengersEnterEnd(nullptr);
        const int n = cash->mNormalTicketsOrdered;
        const int h = cash->mHalfPricesTicketsOrdered;
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 4);
        ASSERT_GE(h, 0);
        ASSERT_LE(h, std::max(0, 4 - n - 1));
        // The text has to match to the letter: "tickets" stays plural for one ticket, and the
        // mixed form ends in a space.
        const std::string expected = h == 0 ? "Sell " + std::to_string(n) + " normal tickets"
                                            : "Sell " + std::to_string(n) + " normal and " +
                                                  std::to_string(h) + " half priced tickets ";
        ASSERT_EQ(TextOf("Order"), expected);
        ASSERT_EQ(TextOf("OrderPrice"), UICash::FormatAmount(15.0f * n + 7.5f * h));
        ASSERT_NE(cash->_currentTicket, nullptr);
    }
    EXPECT_TRUE(Part("").activeSelf());
}

TEST_F(UICashTest, NoSaleOpensAtTheLastStop) {
    stop->isLast = true;
    GameEvents::GetInstance()->PassengersEnterEnd(nullptr);
    EXPECT_FALSE(Part("").activeSelf());
    EXPECT_EQ(cash->mNormalTicketsOrdered, 0);
}

// At a fare of 10 and half fare of 5, three normal tickets and one half come to 35. The passenger
// pays nothing until the counts match the order; at 2 and 1 the price is 25, paid with a 50, so 25
// is due back.
TEST_F(UICashTest, ASaleRunsFromTheOrderToThePrintedTicketsOneAtATime) {
    Open(2, 1);
    ASSERT_TRUE(Part("").activeSelf());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Press("NormalTicketButton"));
    ASSERT_TRUE(Press("HalfTicketButton"));
    EXPECT_FALSE(cash->OrderComplete()) << "three normal tickets for an order of two";
    EXPECT_EQ(TextOf("NormalCounter"), "X3");
    EXPECT_EQ(TextOf("HalfCounter"), "X1");
    EXPECT_EQ(TextOf("SoldPrice"), "35");
    EXPECT_EQ(TextOf("PassengerMoney"), "0");
    EXPECT_EQ(LaidOut("NormalTickets"), 3);
    EXPECT_TRUE(hints.empty());

    // Taking one normal ticket back completes the order.
    ASSERT_TRUE(ui->Click(*Part("NormalTickets").transform().GetChild(2)->gameObject()));
    Frames(1);
    EXPECT_TRUE(cash->OrderComplete());
    EXPECT_EQ(LaidOut("NormalTickets"), 2);
    EXPECT_EQ(TextOf("SoldPrice"), "25");
    EXPECT_EQ(TextOf("PassengerMoney"), "50");
    EXPECT_EQ(Part("MoneyArea").ChildCount(), 1);
    EXPECT_EQ(hints, std::vector<std::string>{"Change"});
    Frames(1);
    EXPECT_EQ(cash->arrowAnimator->CurrentStateName(), "Change")
        << "the arrow points at the change";

    // The order is complete: ticket buttons and laid-out tickets do nothing.
    ASSERT_TRUE(Press("NormalTicketButton"));
    ASSERT_TRUE(ui->Click(*Part("NormalTickets").transform().GetChild(1)->gameObject()));
    Frames(1);
    EXPECT_EQ(LaidOut("NormalTickets"), 2);
    EXPECT_EQ(TextOf("NormalCounter"), "X2");

    // Printing needs the exact change: 20 alone is refused, and adding 5 makes up the 25.
    ASSERT_TRUE(PressChange(20.0f));
    EXPECT_EQ(TextOf("ChangeMoney"), "20");
    ASSERT_TRUE(Press("PrintButton"));
    EXPECT_FALSE(cash->IsPrinting()) << "the change is 5 short";
    ASSERT_TRUE(PressChange(5.0f));
    EXPECT_EQ(Part("ChangeArea").ChildCount(), 2);
    ASSERT_TRUE(Press("PrintButton"));
    ASSERT_TRUE(cash->IsPrinting());
    EXPECT_FALSE(Part("PrintButton").GetComponent<Button>()->interactable);
    EXPECT_FALSE(Part("ClearButton").GetComponent<Button>()->interactable);

    // Normal tickets first, each as long as its animation at the ordered
    // count's speed (1 s ÷ 2), then the half-price one (1 s ÷ 1).
    struct Printed {
        int ticket;
        bool normal;
        float at;
    };
    std::vector<Printed> printed;
    float clock = 0.0f;
    int seen = 0;
    // The counter is sampled once per frame and the time noted whenever it moves, which is at the
    // start of a ticket. The starts should lie near 0, 0.5 and 1 s and the sale end near 2 s; the
    // 5 s limit keeps a stuck print from hanging the test.
    while (sellCompletes == 0 && clock < 5.0f) {
        if (cash->mTicketsPrinted != seen) {
            seen = cash->mTicketsPrinted;
            printed.push_back({seen, Part("Printer/NormalPrinted").activeSelf(), clock});
        }
        Frames(1);
        clock += 0.02f;
    }
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[0].normal);
    EXPECT_TRUE(printed[1].normal);
    EXPECT_FALSE(printed[2].normal);
    // The tolerance of 0.05 s covers two frames of 0.02 s, as times are seen at frame boundaries.
    EXPECT_NEAR(printed[1].at - printed[0].at, 0.5f, 0.05f);
    EXPECT_NEAR(printed[2].at - printed[1].at, 0.5f, 0.05f);
    EXPECT_NEAR(clock - printed[2].at, 1.0f, 0.05f);

    EXPECT_EQ(sellCompletes, 1) << "the bus is released after the last ticket only";
    EXPECT_FALSE(bus->_onBusStop) << "the bus may leave the stop";
    EXPECT_FALSE(Part("").activeSelf());
    EXPECT_FALSE(cash->IsPrinting());
    EXPECT_EQ(cash->_currentTicket, nullptr);
    EXPECT_TRUE(Part("PrintButton").GetComponent<Button>()->interactable);
    Frames(1);
    EXPECT_EQ(LaidOut("NormalTickets"), 0);
    EXPECT_EQ(Part("MoneyArea").ChildCount(), 0);
    EXPECT_EQ(Part("ChangeArea").ChildCount(), 0);
    EXPECT_FALSE(Part("NormalCounter").activeSelf());
    EXPECT_EQ(lines->ticketErrors, 0);
}

// A ticket of 10 is paid with 20, so 10 is due and 5 + 2 = 7 is refused. Clearing removes tickets,
// payment and change but keeps the order, so the same passenger can be served again; the error it
// counted stays after the sale succeeds.
TEST_F(UICashTest, WrongChangeIsSetRightOnlyByClearingWhichCountsATicketError) {
    Open(1, 0);
    ASSERT_TRUE(Press("NormalTicketButton"));
    EXPECT_EQ(TextOf("PassengerMoney"), "20");
    ASSERT_TRUE(PressChange(5.0f));
    ASSERT_TRUE(PressChange(2.0f));
    ASSERT_TRUE(Press("PrintButton"));
    EXPECT_FALSE(cash->IsPrinting());

    const std::string order = TextOf("Order");
    ASSERT_TRUE(Press("ClearButton"));
    Frames(1);
    EXPECT_EQ(lines->ticketErrors, 1);
    EXPECT_EQ(TextOf("Order"), order) << "the order stays";
    EXPECT_EQ(cash->mNormalTicketsOrdered, 1);
    EXPECT_EQ(TextOf("ChangeMoney"), "0");
    EXPECT_EQ(TextOf("PassengerMoney"), "0");
    EXPECT_EQ(LaidOut("NormalTickets"), 0);
    EXPECT_EQ(Part("MoneyArea").ChildCount(), 0);

    ASSERT_TRUE(Press("NormalTicketButton"));
    ASSERT_TRUE(PressChange(10.0f));
    ASSERT_TRUE(Press("PrintButton"));
    EXPECT_TRUE(RunUntil([&] { return sellCompletes == 1; }, 3.0f));
    EXPECT_EQ(lines->ticketErrors, 1);
}

TEST_F(UICashTest, ChangeIsComparedAtOneDecimal) {
    struct Case {
        bool line;
        int linePrice;
        float deskPrice;
        int normal, half;
        std::vector<float> change;
    };
    // Without a line the desk's own price: 7.5 is paid with 10, change 2.5
    // counted as 2 + 0.5. A line's price of 15: 15 + 7.5 is paid with 50,
    // change 27.5.
    const Case cases[] = {
        {false, 0, 7.5f, 1, 0, {2.0f, 0.5f}},
        {true, 15, 0.0f, 1, 1, {20.0f, 5.0f, 2.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        controller->currentLine = c.line ? line : nullptr;
        line->ticketPrice = c.linePrice;
        // The second case sets the desk's own price to 0, so its 27.5 in change can be right only
        // if the line's fare is used.
        cash->normalTicketObj.price = c.deskPrice;
        Open(c.normal, c.half);
        for (int i = 0; i < c.normal; ++i)
            ASSERT_TRUE(Press("NormalTicketButton"));
        for (int i = 0; i < c.half; ++i)
            ASSERT_TRUE(Press("HalfTicketButton"));
        for (float value : c.change)
            ASSERT_TRUE(PressChange(value));
        ASSERT_TRUE(Press("PrintButton"));
        EXPECT_TRUE(cash->IsPrinting()) << TextOf("ChangeMoney");
        // The count of completed sales runs on across the cases, so each waits for one more than
        // before. The next order must not open while this one is still printing.
        const int before = sellCompletes;
        EXPECT_TRUE(RunUntil([&] { return sellCompletes == before + 1; }, 3.0f));
    }
}

TEST_F(UICashTest, ChangeCannotBeAddedOncePrintingHasStarted) {
    Open(1, 0);
    ASSERT_TRUE(Press("NormalTicketButton"));
    ASSERT_TRUE(PressChange(10.0f));
    ASSERT_TRUE(Press("PrintButton"));
    ASSERT_TRUE(cash->IsPrinting());
    // The click lands, yet the amount stays at the 10 that was accepted when printing began.
    ASSERT_TRUE(PressChange(1.0f));
    EXPECT_EQ(TextOf("ChangeMoney"), "10");
    EXPECT_TRUE(RunUntil([&] { return sellCompletes == 1; }, 3.0f)) << "printing runs to its end";
}

TEST_F(UICashTest, APrintWithoutAnOrderDoesNothing) {
    // Both calls are made directly, as no button is pressed here: without an order, neither
    // starting a print nor reporting a printed ticket may complete a sale.
    cash->TicketPrint();
    EXPECT_FALSE(cash->IsPrinting());
    cash->TicketPrinted();
    EXPECT_EQ(sellCompletes, 0);
}

// --- content -------------------------------------------------------------------------------

TEST(CashDeskContentTest, TheShippedDeskLoads) {
    std::string error;
    std::optional<CashDeskContent> desk =
        CashDeskContent::Load(CashDeskContent::kDefaultPath, error);
    ASSERT_TRUE(desk) << error;
    std::vector<float> paid;
    for (const auto& d : desk->passengerMoney)
        paid.push_back(d.value);
    // The ascending order matters as much as the values, because PaymentFor takes the first
    // denomination that is large enough.
    EXPECT_EQ(paid, (std::vector<float>{1, 2, 5, 10, 20, 50}));
    EXPECT_FALSE(desk->changeMoney.empty());
    EXPECT_EQ(desk->maxTicketCount, 4);
}

TEST(CashDeskContentTest, ABadDeskIsRefusedWithTheFieldNamed) {
    // Each row pairs a desk that breaks one rule with text its error must contain. Values must be
    // positive numbers in ascending order, a bad entry is named with its index, and the ticket
    // limit and print time may not be zero. The last row is no object at all, so the error speaks
    // of the desk as a whole.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"changeMoney": [{"value": 1}]})", "passengerMoney"},
        {R"({"passengerMoney": [{"value": 1}], "changeMoney": []})", "changeMoney"},
        {R"({"passengerMoney": [{"value": 1}, {"value": -2}], "changeMoney": [{"value": 1}]})",
         "passengerMoney[1]"},
        {R"({"passengerMoney": [{"value": 5}, {"value": 2}], "changeMoney": [{"value": 1}]})",
         "passengerMoney"},
        {R"({"passengerMoney": [{"value": "1"}], "changeMoney": [{"value": 1}]})", "value"},
        {R"({"passengerMoney": [{"value": 1}], "changeMoney": [{"value": 1}], "maxTicketCount": 0})",
         "maxTicketCount"},
        {R"({"passengerMoney": [{"value": 1}], "changeMoney": [{"value": 1}], "printSeconds": 0})",
         "printSeconds"},
        {R"({"passengerMoney": [{"value": 1}], "changeMoney": [{"value": 1}],
             "normalTicket": {"price": "ten"}})",
         "normalTicket"},
        {R"([1, 2])", "desk"},
    };
    for (const auto& [text, field] : cases) {
        std::string error;
        EXPECT_FALSE(CashDeskContent::FromJson(nlohmann::json::parse(text), error)) << text;
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(CashDeskContent::Load("tickets/missing", error));
    // A file that cannot be loaded is reported by its path, since there is no field to name.
    EXPECT_NE(error.find("tickets/missing"), std::string::npos);
}

}  // namespace
}  // namespace busline_test
