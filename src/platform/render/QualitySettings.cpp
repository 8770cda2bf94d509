/*
 * Keeps one process-wide quality level as a working copy of a row from a fixed table, which
 * SetQualityLevel replaces before telling listeners.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

Event<int> QualitySettings::qualityChanged;

namespace {
struct QualityState {
    int level = 2;
    QualityLevel current;
};

// Rows are filled by position, so their order must follow the fields of QualityLevel.
const std::vector<QualityLevel>& Table() {
    static const std::vector<QualityLevel> levels = {
        {"Very Low", 0.5f, 0, 0.0f, 0, 0.25f, false, 2, 3.0f, 0.5f, 1.0f},
        {"Low", 0.75f, 0, 0.0f, 0, 0.5f, true, 4, 2.0f, 0.65f, 1.0f},
        {"Medium", 1.0f, 1024, 70.0f, 0, 1.0f, true, 8, 1.5f, 1.0f, 4.0f},
        {"High", 1.0f, 2048, 110.0f, 4, 1.0f, true, 8, 1.0f, 1.2f, 8.0f},
    };
    return levels;
}

QualityState& State() {
    static QualityState state{2, Table()[2]};
    return state;
}
}  // namespace

int QualitySettings::GetQualityLevel() {
    return State().level;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    QualityState& s = State();
    s.level = std::clamp(level, 0, static_cast<int>(Table().size()) - 1);
    // Saved before the row is copied over it: going from High to Low without expensive changes
    // keeps 4 samples, though Low's row says 0.
    const int keptAntiAliasing = s.current.antiAliasing;
    s.current = Table()[static_cast<std::size_t>(s.level)];
    if (!applyExpensiveChanges) s.current.antiAliasing = keptAntiAliasing;
    // Raised last, so listeners read the new settings, and also when the level is unchanged.
    qualityChanged.Invoke(s.level);
}

const QualityLevel& QualitySettings::Current() {
    return State().current;
}
const std::vector<QualityLevel>& QualitySettings::Levels() {
    return Table();
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    for (const QualityLevel& level : Table())
        names.push_back(level.name);
    return names;
}

void QualitySettings::Reset() {
    // Listeners are not told of this change.
    State() = QualityState{2, Table()[2]};
}
