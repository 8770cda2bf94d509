/*
 * Builds the description of a record class member by member and answers questions about it. The
 * order of the Add and AddString calls is the member order, which ClassInfo, InitialRecord and the
 * indexes of IndexOf and Fits all share.
 */
#include "platform/serialization/NrbfRecordLayout.h"

NrbfRecordLayout& NrbfRecordLayout::Add(std::string name, NrbfPrimitive initial) {
    // The type must be read before the initial value is moved into the field below.
    NrbfDocument::MemberType type = NrbfDocument::MemberType::Primitive(initial.Type());
    members.push_back({std::move(name), std::move(type), NrbfField::Of(std::move(initial))});
    return *this;
}

NrbfRecordLayout& NrbfRecordLayout::AddString(std::string name, std::string initial) {
    members.push_back({std::move(name), NrbfDocument::MemberType::String(),
                       NrbfField::String(std::move(initial))});
    return *this;
}

// With a repeated name the first member is found.
int NrbfRecordLayout::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

NrbfDocument::ClassInfo NrbfRecordLayout::ClassInfo() const {
    NrbfDocument::ClassInfo info;
    info.name = className;
    info.libraryName = libraryName;
    for (const Member& member : members) {
        info.memberNames.push_back(member.name);
        info.memberTypes.push_back(member.type);
    }
    return info;
}

std::vector<NrbfField> NrbfRecordLayout::InitialRecord() const {
    std::vector<NrbfField> record;
    record.reserve(members.size());
    for (const Member& member : members)
        record.push_back(member.initial);
    return record;
}

// The index must be below the member count. A string member takes a string or null; a primitive
// member needs the exact type, so an Int32 does not fit an Int64 member.
bool NrbfRecordLayout::Fits(std::size_t index, const NrbfField& field) const {
    const NrbfDocument::MemberType& type = members[index].type;
    if (type.binaryType == NrbfBinaryType::String) return !field.IsPrimitive();
    return field.IsPrimitive() && field.Primitive().Type() == type.primitiveType;
}
