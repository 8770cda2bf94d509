#pragma once
#include <string_view>

class GameObject;
class Transform;
struct CashDeskContent;

/// Builds the cash desk's screen, a `UICash` with every part it uses, under
/// a canvas of the HUD, laid out on the 1280×720 reference canvas:
///
///     CashDesk                UICash (stretched over its parent)
///       Content               the desk panel, hidden until a sale opens
///         Order, OrderPrice   the order in words and its price
///         NormalTicketButton, HalfTicketButton    lay out a ticket
///         NormalTickets, HalfTickets              laid-out tickets
///         NormalCounter, HalfCounter, SoldPrice
///         MoneyArea, PassengerMoney               the passenger's money
///         ChangeArea, ChangeMoney                 the change counted out
///         ChangeButtons/Change_<value>            one per change denomination
///         PrintButton, ClearButton
///         Printer             UITicketArea, with NormalPrinted and
///                             HalfPrinted (the printed-ticket animations)
///         Arrow               the hint arrow
///
/// The prefab "HUD/CashDesk" builds it from content/tickets/desk.json.
class CashDeskPrefab {
public:
    static constexpr const char* kPrefabPath = "HUD/CashDesk";

    /// Registers the prefab at `kPrefabPath`. Instantiating it reads the
    /// desk content then; content that does not load is logged and builds
    /// nothing.
    static void Register();
    /// Builds the desk under `parent` (or as a root of the active scene),
    /// its awakening held back until the whole tree exists.
    static GameObject* Build(const CashDeskContent& desk, Transform* parent = nullptr);
    /// The object of the change button for `value`, or null.
    static GameObject* ChangeButton(GameObject& desk, float value);
};
