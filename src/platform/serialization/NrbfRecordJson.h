#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/serialization/NrbfDocument.h"
#include "platform/serialization/NrbfRecordLayout.h"
#include "platform/serialization/NrbfRecordList.h"
#include "platform/serialization/NrbfResult.h"

/// Save records as plain JSON for `citybus orv`: a list holds one object per
/// record, its members by name in declaration order, values as
/// `NrbfJson::PrimitiveToJson` gives them, strings as JSON strings (null for a
/// null string):
///
///     [{"slotNumber": 1, "visibleSlotNumber": 1, "createTime": "2024-05-01 10:30",
///       "saveTime": "2024-05-02 18:02", "modifyTime": 0.0, "playTime": 0.0,
///       "coins": 10000}]
class NrbfRecordJson {
public:
    static nlohmann::ordered_json ToJson(const NrbfRecordLayout& layout,
                                         const std::vector<NrbfRecordList::Record>& records);
    /// Records from such a list. A member left out takes the layout's initial
    /// value; a member the layout does not know, a wrong type or an
    /// out-of-range number fails, naming the record and the member.
    static NrbfResult<std::vector<NrbfRecordList::Record>> FromJson(
        const NrbfRecordLayout& layout, const nlohmann::ordered_json& json);
    /// The records of any generic list of flat records at the document's root,
    /// whatever their class; fails when the root is not such a list.
    static NrbfResult<nlohmann::ordered_json> ListToJson(const NrbfDocument& document);
};
