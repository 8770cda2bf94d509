#pragma once
class ExpValue;
class HudPanel;
class LinesPanel;
class MissionPanel;
class Notification;
class SatisfactionDisplay;
class Transform;
class UIBusPanel;
class UIExp;

/// Builds the bus-line panels as UI trees (texts, images, buttons) on a
/// canvas, with their buttons bound, as the HUD and city scenes show them.
/// Each builder holds Awake/OnEnable back until its tree is complete.
///
/// The lines panel's rows come from two prefabs registered with
/// `RegisterPrefabs`: a line row (a toggle with the line's number, day and
/// night icons and the lock reason) and a stop row (name and time).
class LinePanels {
public:
    static constexpr const char* kLineRowPrefab = "UI/LineRow";
    static constexpr const char* kBusStopRowPrefab = "UI/BusStopRow";

    /// The pieces of the driving HUD and its result and lines panels.
    struct Hud {
        LinesPanel* lines = nullptr;
        MissionPanel* mission = nullptr;
        HudPanel* hud = nullptr;
        UIBusPanel* busPanel = nullptr;
        Notification* notification = nullptr;
        SatisfactionDisplay* satisfaction = nullptr;
        ExpValue* exp = nullptr;
    };

    /// Registers the row prefabs (again is harmless).
    static void RegisterPrefabs();

    /// The lines panel, hidden until a bus is selected.
    static LinesPanel& BuildLinesPanel(Transform& canvas);
    /// The result screen with its coins and tasks pages, both hidden.
    static MissionPanel& BuildMissionPanel(Transform& canvas);
    /// The line info with `stopRows` stop rows; its line button reopens
    /// the lines panel when `lines` is given.
    static HudPanel& BuildHudPanel(Transform& canvas, int stopRows, LinesPanel* lines);
    /// The stop panel with `doorButtons` door buttons.
    static UIBusPanel& BuildBusPanel(Transform& canvas, int doorButtons);
    static Notification& BuildNotification(Transform& canvas);
    static SatisfactionDisplay& BuildSatisfactionDisplay(Transform& canvas);
    static ExpValue& BuildExpValue(Transform& canvas);
    static UIExp& BuildUIExp(Transform& canvas);
    /// All of the driving HUD's bus-line pieces: three stop rows, three doors.
    static Hud BuildHud(Transform& canvas);
};
