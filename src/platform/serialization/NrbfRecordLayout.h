#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/NrbfDocument.h"
#include "platform/serialization/NrbfField.h"

/// The stored shape of one flat record class: its .NET class name, its
/// library, and its members in declaration order, each a primitive or a
/// string, with the value a new record starts with. The persistence code
/// describes its save records with these (`SaveRecordLayouts`);
/// `NrbfRecordList` writes and reads lists of such records.
class NrbfRecordLayout {
public:
    struct Member {
        std::string name;
        NrbfDocument::MemberType type;  ///< Primitive or String
        NrbfField initial;              ///< a new record's value
    };

    std::string className;  ///< "VehiclesManager+VehicleData"
    std::string
        libraryName;  ///< "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
    std::vector<Member> members;

    /// Appends a primitive member / a string member; returns *this for chaining.
    NrbfRecordLayout& Add(std::string name, NrbfPrimitive initial);
    NrbfRecordLayout& AddString(std::string name, std::string initial);

    /// The member's position, or -1.
    int IndexOf(std::string_view name) const;
    /// The record's class as the stream describes it.
    NrbfDocument::ClassInfo ClassInfo() const;
    /// A record holding every member's initial value.
    std::vector<NrbfField> InitialRecord() const;
    /// Whether `field` may be stored in the member at `index`.
    bool Fits(std::size_t index, const NrbfField& field) const;
};
