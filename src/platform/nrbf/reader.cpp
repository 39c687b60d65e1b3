/*
 * Turns a byte stream into one Object in two passes. The first reads the records in order into
 * flat tables of nodes, class metadata and libraries, with a map from ids to them; a reference
 * stays a bare id, as its target may come later. After the message end and a check of the
 * references, the second pass walks from the root and copies nodes into values, a shared node once
 * per reference. Depth and memory are therefore checked on that walk, since references can nest
 * and repeat what the stream holds once. Malformed input ends in a FormatError with a byte offset.
 */
#include <bit>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/compat/bit_cast.h"
#include "platform/nrbf/codec.h"
#include "platform/nrbf/wire.h"

namespace nrbf {
namespace {

// A member or element as parsed, before references are resolved.
struct Slot {
    enum class Kind : std::uint8_t { Null, NullRun, Bool, Int32, Single, Node, Ref };
    Kind kind = Kind::Null;
    // How to read it depends on kind: a Ref holds an id from the stream, a Node an index into
    // nodes_, and a Null leaves it 0.
    std::uint32_t bits = 0;  // the primitive's bits, a node index, a referenced id or a run length
};

// One class layout, shared by the instances that name it. The two member vectors run in parallel,
// and the slots of a class node follow the same order.
struct ClassMeta {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

// A record that holds a value: class instance, string or array, whether inline or at top level.
struct Node {
    enum class Kind : std::uint8_t { Class, String, PrimitiveArray, RecordArray };
    Kind kind = Kind::Class;
    PrimitiveType primitive = PrimitiveType::None;  // element type of a primitive array
    // Indexes metas_ for a class and elementTypes_ for a record array; strings and primitive
    // arrays leave it 0.
    std::uint32_t type = 0;                         // index of the class metadata or element type
    std::size_t offset = 0;                         // where the record starts
    std::string text;
    // Elements of a primitive array as raw 32-bit words, whether signed or not; Resolve picks the
    // final type.
    std::vector<std::uint32_t> words;
    // A class has exactly one slot per member. A record array may have fewer slots than elements,
    // as a run of nulls stays one slot.
    std::vector<Slot> slots;
    bool onPath = false;  // being resolved right now, so reaching it again is a cycle
};

// Member and Element follow the same rules in Record; the difference that counts is TopLevel,
// where nulls and references are refused.
enum class Where { TopLevel, Member, Element };

// Good for one Run: the position, the tables and the memory used are not reset.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> bytes, const Limits& limits)
        : bytes_(bytes),
          limits_(limits),
          budget_(limits.outputBase + limits.outputPerInputByte * bytes.size()) {}

    // Parses up to the message end, then checks the references, and resolves only after both, so
    // Resolve can rely on complete tables.
    Object Run() {
        if (bytes_.size() > limits_.maxInputBytes) {
            Fail(0, "the input has " + std::to_string(bytes_.size()) + " bytes, more than the limit of " +
                        std::to_string(limits_.maxInputBytes));
        }
        const std::int32_t rootId = Header();
        for (;;) {
            if (Left() == 0) Fail(pos_, "the stream ends without a message end record");
            // Only peeked at here; the byte is skipped after the loop. Record could not tell this
            // end from one that wrongly follows a library record.
            if (bytes_[pos_] == wire::kMessageEnd) break;
            Record(Where::TopLevel, nullptr, 1);
        }
        ++pos_;
        if (Left() != 0) Fail(pos_, std::to_string(Left()) + " bytes follow the message end record");
        // Covers objects the root does not reach as well, so a dangling reference is an error
        // wherever it stands. The offset kept with the id points the message at the reference.
        for (const auto& [id, offset] : references_) Target(id, offset);
        const auto root = ids_.find(rootId);
        // A negative entry is a library, which cannot be the root.
        if (root == ids_.end() || root->second < 0)
            Fail(1, "the root id " + std::to_string(rootId) + " names no object");
        const Node& node = nodes_[static_cast<std::size_t>(root->second)];
        if (node.kind != Node::Kind::Class) Fail(node.offset, "the root is not a class record");
        // The get cannot fail: a class node resolves to an Object or throws.
        return std::get<Object>(Resolve(static_cast<std::uint32_t>(root->second), 1));
    }

  private:
    // ---- input

    [[noreturn]] static void Fail(std::size_t offset, const std::string& what) {
        throw FormatError("nrbf: at byte " + std::to_string(offset) + ": " + what);
    }

    // Cannot wrap below zero: the position moves only after a check that the bytes are there.
    std::size_t Left() const { return bytes_.size() - pos_; }

    void Need(std::size_t count) const {
        if (count > Left()) Fail(pos_, "the stream ends in the middle of a record");
    }

    std::uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }

    std::uint32_t U32() {
        Need(4);
        std::uint32_t value = 0;
        // Little-endian whatever the machine: the bytes 01 02 00 00 give 1 + 2 * 256 = 513.
        for (int i = 0; i < 4; ++i) value |= std::uint32_t{bytes_[pos_++]} << (8 * i);
        return value;
    }

    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // An array length, checked against our limit and against the bytes left at `bytesEach` per element.
    std::int32_t Length(std::size_t at, std::int32_t length, std::size_t bytesEach) const {
        if (length < 0) Fail(at, "a negative array length");
        if (length > limits_.maxArrayLength) {
            Fail(at, "array length " + std::to_string(length) + " is over the limit of " +
                         std::to_string(limits_.maxArrayLength));
        }
        // Refuses a length the stream cannot hold before anything is reserved for it. With
        // bytesEach 0 only the sign and the limit count.
        if (static_cast<std::size_t>(length) * bytesEach > Left()) {
            Fail(at, "array length " + std::to_string(length) + " needs more than the " +
                         std::to_string(Left()) + " bytes left");
        }
        return length;
    }

    // Reads a length in 7-bit groups, lowest first, then that many bytes of UTF-8. The length
    // bytes AC 02 give 0x2C + (2 << 7) = 300.
    std::string Text(const char* what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t byte = U8();
            // Four groups fill 28 bits, so the fifth may add three more, for at most 2^31 - 1.
            // This also refuses a continuation bit there, which ends the loop after five bytes.
            if (i == 4 && byte > 0x07)
                Fail(at, std::string("the length of ") + what + " is not a valid 7-bit integer");
            length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
            if ((byte & 0x80) == 0) break;
        }
        if (length > limits_.maxStringBytes) {
            Fail(at, std::string(what) + " of " + std::to_string(length) + " bytes is over the limit of " +
                         std::to_string(limits_.maxStringBytes));
        }
        if (length > Left()) {
            Fail(at, std::string(what) + " of " + std::to_string(length) + " bytes is longer than the " +
                         std::to_string(Left()) + " bytes left");
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        if (!IsValidUtf8(text)) Fail(at, std::string(what) + " is not valid UTF-8");
        pos_ += length;
        return text;
    }

    // Refuses codes that are no primitive type at all; the two methods below narrow the rest to
    // what is supported, so the two cases get different messages.
    PrimitiveType Primitive() {
        const std::uint8_t value = U8();
        if (value == 0 || value == 4 || value > 16)
            Fail(pos_ - 1, "invalid primitive type " + std::to_string(value));
        return static_cast<PrimitiveType>(value);
    }

    PrimitiveType ScalarType() {
        const PrimitiveType type = Primitive();
        if (type != PrimitiveType::Boolean && type != PrimitiveType::Int32 && type != PrimitiveType::Single) {
            Fail(pos_ - 1, "unsupported primitive type " + std::to_string(static_cast<int>(type)));
        }
        return type;
    }

    PrimitiveType ArrayElementType() {
        const PrimitiveType type = Primitive();
        if (type != PrimitiveType::Int32 && type != PrimitiveType::UInt32) {
            Fail(pos_ - 1, "unsupported array element type " + std::to_string(static_cast<int>(type)));
        }
        return type;
    }

    // Reads a bare value with no record byte before it. Callers pass a type that went through
    // ScalarType, so what is neither Boolean nor Int32 is Single.
    Slot Raw(PrimitiveType type) {
        if (type == PrimitiveType::Boolean) {
            const std::uint8_t value = U8();
            if (value > 1) Fail(pos_ - 1, "a Boolean byte must be 0 or 1");
            return {Slot::Kind::Bool, value};
        }
        return {type == PrimitiveType::Int32 ? Slot::Kind::Int32 : Slot::Kind::Single, U32()};
    }

    // ---- ids

    // Libraries and objects share one id space; a library maps to -1 - its index.
    void Define(std::int32_t id, std::int64_t target, std::size_t at) {
        // emplace leaves an existing entry alone and reports it, which is how an id used twice is
        // caught, even between a library and an object.
        if (id == 0) Fail(at, "object id 0");
        if (!ids_.emplace(id, target).second) Fail(at, "duplicate object id " + std::to_string(id));
    }

    std::int32_t PositiveId(const char* what) {
        const std::size_t at = pos_;
        const std::int32_t id = I32();
        if (id <= 0) Fail(at, std::string("the id of ") + what + " must be positive");
        return id;
    }

    // Looks only at what has been read so far, so a library record must come before the class that
    // names it. Object references, in contrast, may point forward.
    const std::string& LibraryName(std::size_t at) {
        const std::int32_t id = I32();
        const auto found = ids_.find(id);
        if (found == ids_.end() || found->second >= 0) {
            Fail(at, "library id " + std::to_string(id) + " names no earlier library record");
        }
        // Undoes the mapping of Define: -1 gives index 0, -3 gives index 2.
        return libraries_[static_cast<std::size_t>(-1 - found->second)];
    }

    // Returns the node index for an object id. Used first to check the references and later to
    // follow them.
    std::uint32_t Target(std::int32_t id, std::size_t at) const {
        const auto found = ids_.find(id);
        if (found == ids_.end())
            Fail(at, "a reference to object id " + std::to_string(id) + ", which is missing");
        if (found->second < 0) Fail(at, "a reference to library id " + std::to_string(id));
        return static_cast<std::uint32_t>(found->second);
    }

    // Hands out an index, not a reference, because nodes_ may move its elements when a nested
    // record adds another.
    std::uint32_t NewNode(Node::Kind kind, std::size_t offset) {
        nodes_.push_back({});
        nodes_.back().kind = kind;
        nodes_.back().offset = offset;
        return static_cast<std::uint32_t>(nodes_.size() - 1);
    }

    void CheckDepth(int depth, std::size_t at) const {
        if (depth > limits_.maxDepth)
            Fail(at, "objects nested deeper than " + std::to_string(limits_.maxDepth));
    }

    // ---- records

    std::int32_t Header() {
        if (Left() == 0) Fail(0, "the stream is empty");
        if (U8() != wire::kHeader) Fail(0, "the stream does not start with a serialization header");
        const std::int32_t rootId = I32();
        I32();  // header id: unused by readers
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        // The version starts at byte 9, after the record byte and two 4-byte ids.
        if (major != 1 || minor != 0) Fail(9, "unsupported format version");
        if (rootId <= 0) Fail(1, "the root id must be positive");
        return rootId;
    }

    void Library() {
        const std::size_t at = pos_ - 1;
        const std::int32_t id = PositiveId("a library");
        std::string name = Text("a library name");
        if (name.empty()) Fail(at, "an empty library name");
        libraries_.push_back(std::move(name));
        // The name is already stored, so the size is its index plus one: the first library gets
        // -1, as Define expects.
        Define(id, -static_cast<std::int64_t>(libraries_.size()), at);
    }

    // Any library records, then the one record that fills a top-level, member or element position.
    Slot Record(Where where, const MemberType* declared, int depth) {
        std::size_t at = pos_;
        std::uint8_t type = U8();
        // Library records fill no position themselves, so they are used up here. `at` moves along,
        // so that errors point at the record that does.
        while (type == wire::kBinaryLibrary) {
            Library();
            at = pos_;
            type = U8();
        }
        const bool inSlot = where != Where::TopLevel;
        switch (type) {
            case wire::kClassWithId:
                return NodeSlot(ClassWithId(at, depth));
            case wire::kSystemClassWithMembersAndTypes:
            case wire::kClassWithMembersAndTypes:
                return NodeSlot(ClassRecord(at, type, depth));
            case wire::kBinaryObjectString:
                return NodeSlot(StringRecord(at));
            case wire::kBinaryArray:
                return NodeSlot(BinaryArray(at, depth));
            case wire::kArraySinglePrimitive:
                return NodeSlot(ArraySinglePrimitive(at, depth));
            case wire::kArraySingleObject:
                return NodeSlot(ArraySingleObject(at, depth));
            case wire::kMemberReference:
                if (inSlot) {
                    const std::int32_t id = PositiveId("a referenced object");
                    // The target may not have been read yet, so the id is only noted; Run checks
                    // it once the stream has ended.
                    references_.emplace_back(id, at);
                    return {Slot::Kind::Ref, static_cast<std::uint32_t>(id)};
                }
                break;
            case wire::kObjectNull:
                if (inSlot) return {Slot::Kind::Null, 0};
                break;
            case wire::kObjectNullMultiple256:
            case wire::kObjectNullMultiple:
                if (inSlot) {
                    // The two record types differ only in the width of the count, one byte or
                    // four. A negative count has to stop here, as the cast below would make a huge
                    // run of it.
                    const std::int32_t count = type == wire::kObjectNullMultiple ? I32() : U8();
                    if (count <= 0) Fail(at, "a run of " + std::to_string(count) + " nulls");
                    return {Slot::Kind::NullRun, static_cast<std::uint32_t>(count)};
                }
                break;
            case wire::kMemberPrimitiveTyped:
                // Only a slot declared as Object needs a primitive that names its own type.
                // `declared` is null at the top level, so inSlot must be tested first.
                if (inSlot && declared->kind == BinaryType::Object) return Raw(ScalarType());
                break;
            case wire::kArraySingleString:
                Fail(at, "string arrays are not supported");
            case wire::kHeader:
                Fail(at, "a second serialization header");
            case wire::kSystemClassWithMembers:
            case wire::kClassWithMembers:
                Fail(at, "class records without member types are not supported");
            case wire::kMessageEnd:
                // Run looks for the message end before it calls, so at the top level this byte can
                // only come after a library record.
                if (where == Where::TopLevel) Fail(at, "a library record is not followed by an object");
                break;
            default:
                Fail(at, "unknown record type " + std::to_string(type));
        }
        Fail(at, "record type " + std::to_string(type) + " is not allowed here");
    }

    static Slot NodeSlot(std::uint32_t node) { return {Slot::Kind::Node, node}; }

    // Reads the extra data that some member kinds carry after the list of kinds; the kinds under
    // default have none, so no byte is read for them.
    MemberType TypeInfo(BinaryType kind, std::size_t at) {
        switch (kind) {
            case BinaryType::Primitive:
                return MemberType::Primitive(ScalarType());
            case BinaryType::PrimitiveArray:
                return MemberType::PrimitiveArray(ArrayElementType());
            case BinaryType::SystemClass:
                return {kind, PrimitiveType::None, Text("a class name"), {}};
            case BinaryType::Class: {
                std::string name = Text("a class name");
                return {kind, PrimitiveType::None, std::move(name), LibraryName(at)};
            }
            default:
                return {kind, PrimitiveType::None, {}, {}};
        }
    }

    std::uint32_t ClassRecord(std::size_t at, std::uint8_t type, int depth) {
        CheckDepth(depth, at);
        // Read without the check for a positive id, so a negative one is accepted, though Define
        // still refuses 0. References must be positive, so no reference can reach such an object.
        const std::int32_t id = I32();
        ClassMeta meta;
        meta.name = Text("a class name");
        const std::size_t countAt = pos_;
        const std::int32_t count = I32();
        if (count < 0 || count > limits_.maxMembers) {
            Fail(countAt, "member count " + std::to_string(count) + " is outside 0.." +
                              std::to_string(limits_.maxMembers));
        }
        // Each member takes at least two bytes: the length of its name and its kind.
        if (static_cast<std::size_t>(count) * 2 > Left()) {
            Fail(countAt, "member count " + std::to_string(count) + " needs more than the bytes left");
        }
        std::set<std::string> seen;
        for (std::int32_t i = 0; i < count; ++i) {
            std::string name = Text("a member name");
            if (!seen.insert(name).second) Fail(at, "duplicate member name " + name);
            meta.memberNames.push_back(std::move(name));
        }
        // The kinds of all members come first and their extra data follows in the same order,
        // hence two loops.
        std::vector<BinaryType> kinds;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::uint8_t kind = U8();
            if (kind > 7) Fail(pos_ - 1, "invalid member type " + std::to_string(kind));
            kinds.push_back(static_cast<BinaryType>(kind));
        }
        for (const BinaryType kind : kinds) meta.memberTypes.push_back(TypeInfo(kind, at));
        if (type == wire::kClassWithMembersAndTypes) meta.library = LibraryName(at);
        metas_.push_back(std::move(meta));
        const auto metaIndex = static_cast<std::uint32_t>(metas_.size() - 1);
        // Entered before the body is read, so a nested record can already reuse this layout. A
        // repeated id is caught by Define in ClassBody.
        metaById_.emplace(id, metaIndex);
        return ClassBody(at, id, metaIndex, depth);
    }

    // An instance of a class described earlier: it carries only its own id and that of the record
    // with the metadata. Its own id is not entered in metaById_, so later records must name the
    // describing one.
    std::uint32_t ClassWithId(std::size_t at, int depth) {
        CheckDepth(depth, at);
        const std::int32_t id = I32();
        const std::int32_t metadataId = I32();
        const auto meta = metaById_.find(metadataId);
        if (meta == metaById_.end()) {
            Fail(at, "metadata id " + std::to_string(metadataId) + " names no earlier class record");
        }
        return ClassBody(at, id, meta->second, depth);
    }

    std::uint32_t ClassBody(std::size_t at, std::int32_t id, std::uint32_t metaIndex, int depth) {
        const std::uint32_t index = NewNode(Node::Kind::Class, at);
        nodes_[index].type = metaIndex;
        Define(id, index, at);
        // Collected locally and stored at the end, because nested records add to nodes_ and would
        // invalidate a reference to this node's slots.
        std::vector<Slot> slots;
        const std::vector<MemberType>& types = metas_[metaIndex].memberTypes;
        while (slots.size() < types.size()) {
            const MemberType& type = types[slots.size()];
            if (type.kind == BinaryType::Primitive) {
                // A primitive member has no record around it, so its bytes follow directly.
                slots.push_back(Raw(type.primitive));
                continue;
            }
            const std::size_t slotAt = pos_;
            const Slot slot = Record(Where::Member, &type, depth + 1);
            if (slot.kind != Slot::Kind::NullRun) {
                slots.push_back(slot);
                continue;
            }
            // With 5 members and 2 filled, a run of 3 is the longest allowed.
            if (slot.bits > types.size() - slots.size())
                Fail(slotAt, "a run of nulls longer than the members left");
            for (std::uint32_t i = 0; i < slot.bits; ++i) {
                if (types[slots.size()].kind == BinaryType::Primitive)
                    Fail(slotAt, "a run of nulls covers a primitive member");
                // Expanded to one slot per member, so that ResolveClass can pair slots and types
                // by index.
                slots.push_back({Slot::Kind::Null, 0});
            }
        }
        nodes_[index].slots = std::move(slots);
        return index;
    }

    // Strings hold nothing else, so they are not checked against the depth limit, neither here nor
    // in Resolve.
    std::uint32_t StringRecord(std::size_t at) {
        const std::int32_t id = PositiveId("a string");
        const std::uint32_t index = NewNode(Node::Kind::String, at);
        nodes_[index].text = Text("a string");
        Define(id, index, at);
        return index;
    }

    std::uint32_t PrimitiveArray(std::size_t at, std::int32_t id, PrimitiveType type, std::int32_t length) {
        const std::uint32_t index = NewNode(Node::Kind::PrimitiveArray, at);
        Define(id, index, at);
        Node& node = nodes_[index];
        node.primitive = type;
        node.words.reserve(static_cast<std::size_t>(length));  // Length() checked it against the bytes left
        for (std::int32_t i = 0; i < length; ++i) node.words.push_back(U32());
        return index;
    }

    std::uint32_t ArraySinglePrimitive(std::size_t at, int depth) {
        CheckDepth(depth, at);
        const std::int32_t id = PositiveId("an array");
        const std::size_t lengthAt = pos_;
        const std::int32_t declared = I32();
        const PrimitiveType type = ArrayElementType();
        // Checked only after the type byte is read, so that the bytes left are those of the
        // elements: a length of 3 needs 12.
        return PrimitiveArray(at, id, type, Length(lengthAt, declared, 4));
    }

    std::uint32_t ArraySingleObject(std::size_t at, int depth) {
        CheckDepth(depth, at);
        const std::int32_t id = PositiveId("an array");
        const std::size_t lengthAt = pos_;
        const std::int32_t length =
            Length(lengthAt, I32(), 0);  // null runs make record arrays denser than a byte each
        return RecordArray(at, id, MemberType::AnyObject(), length, depth);
    }

    std::uint32_t BinaryArray(std::size_t at, int depth) {
        CheckDepth(depth, at);
        const std::int32_t id = PositiveId("an array");
        const std::uint8_t arrayType = U8();
        if (arrayType > 5) Fail(pos_ - 1, "invalid array type " + std::to_string(arrayType));
        if (arrayType != wire::kArraySingle)
            Fail(pos_ - 1, "only single-dimension, zero-based arrays are supported");
        const std::size_t rankAt = pos_;
        if (I32() != 1) Fail(rankAt, "a single-dimension array must have rank 1");
        const std::size_t lengthAt = pos_;
        // Limit and sign only, as the element kind is not known yet; the Primitive case checks
        // again at four bytes each.
        const std::int32_t length = Length(lengthAt, I32(), 0);
        const std::uint8_t kind = U8();
        if (kind > 7) Fail(pos_ - 1, "invalid element type " + std::to_string(kind));
        switch (static_cast<BinaryType>(kind)) {
            case BinaryType::Primitive: {
                const PrimitiveType type = ArrayElementType();
                return PrimitiveArray(at, id, type, Length(lengthAt, length, 4));
            }
            case BinaryType::Object:
            case BinaryType::SystemClass:
            case BinaryType::Class: {
                MemberType type = TypeInfo(static_cast<BinaryType>(kind), at);
                return RecordArray(at, id, std::move(type), length, depth);
            }
            default:
                Fail(pos_ - 1, "unsupported array element type " + std::to_string(kind));
        }
    }

    std::uint32_t RecordArray(std::size_t at, std::int32_t id, MemberType elementType, std::int32_t length,
                              int depth) {
        const std::uint32_t index = NewNode(Node::Kind::RecordArray, at);
        nodes_[index].type = static_cast<std::uint32_t>(elementTypes_.size());
        elementTypes_.push_back(std::move(elementType));
        Define(id, index, at);
        // Never sized from the declared length: null runs may fill it, so it grows as records are read.
        std::vector<Slot> slots;
        // Counts elements, not slots: one object and a run of 9 nulls fill a length of 10 with two
        // slots.
        std::int64_t filled = 0;
        while (filled < length) {
            const std::size_t slotAt = pos_;
            // The pointer to the element type stays good while nested arrays append, since a deque
            // does not move its elements on push_back.
            const Slot slot = Record(Where::Element, &elementTypes_[nodes_[index].type], depth + 1);
            const std::int64_t count = slot.kind == Slot::Kind::NullRun ? slot.bits : 1;
            if (count > length - filled) Fail(slotAt, "a run of nulls longer than the elements left");
            filled += count;
            slots.push_back(slot);
        }
        nodes_[index].slots = std::move(slots);
        return index;
    }

    // ---- resolution into values

    void Charge(std::size_t bytes, std::size_t at) {
        used_ += bytes;
        if (used_ > budget_) {
            Fail(at, "the objects would take more than " + std::to_string(budget_) + " bytes of memory");
        }
    }

    // Turns a slot into a value. Runs of nulls do not arrive here: ClassBody expands them and
    // ResolveArray handles its own.
    Value Resolve(const Slot& slot, int depth) {
        switch (slot.kind) {
            case Slot::Kind::Bool:
                return slot.bits != 0;
            case Slot::Kind::Int32:
                return static_cast<std::int32_t>(slot.bits);
            case Slot::Kind::Single:
                return compat::BitCast<float>(slot.bits);
            case Slot::Kind::Node:
                return Resolve(slot.bits, depth);
            case Slot::Kind::Ref:
                // The offset 0 never shows in a message, since Run has already checked every
                // reference.
                return Resolve(Target(static_cast<std::int32_t>(slot.bits), 0), depth);
            default:
                return Null{};
        }
    }

    // Copies one node, with all it holds, into a value. Depth is checked again because references
    // add nesting that parsing did not see: top-level arrays that refer to one another are each
    // parsed at depth 1, but lie deeper with every step from the root.
    Value Resolve(std::uint32_t index, int depth) {
        Node& node = nodes_[index];
        if (node.onPath) Fail(node.offset, "a reference cycle");
        switch (node.kind) {
            case Node::Kind::String:
                Charge(sizeof(std::string) + node.text.size(), node.offset);
                return node.text;
            case Node::Kind::PrimitiveArray:
                CheckDepth(depth, node.offset);
                Charge(sizeof(UInt32Array) + 4 * node.words.size(), node.offset);
                if (node.primitive == PrimitiveType::UInt32) return node.words;
                return Int32Array(node.words.begin(), node.words.end());
            case Node::Kind::Class: {
                CheckDepth(depth, node.offset);
                // Set only while the children are resolved. Reaching the node again in that time
                // is a cycle that would recurse until the depth limit; reaching it later is plain
                // sharing, which is allowed.
                node.onPath = true;
                Value value = ResolveClass(index, depth);
                nodes_[index].onPath = false;
                return value;
            }
            case Node::Kind::RecordArray: {
                CheckDepth(depth, node.offset);
                node.onPath = true;
                Value value = ResolveArray(index, depth);
                nodes_[index].onPath = false;
                return value;
            }
        }
        return Null{};
    }

    Object ResolveClass(std::uint32_t index, int depth) {
        const Node& node = nodes_[index];
        const ClassMeta& meta = metas_[node.type];
        Charge(sizeof(Object) + meta.name.size() + meta.library.size(), node.offset);
        Object object(meta.name, meta.library);
        for (std::size_t i = 0; i < node.slots.size(); ++i) {
            const MemberType& type = meta.memberTypes[i];
            Charge(sizeof(Member) + meta.memberNames[i].size() + type.className.size() + type.library.size(),
                   node.offset);
            // References can only be judged here: the parser does not know what kind of object an
            // id will name, so the check against the declared type waits for the value.
            Value value = Resolve(node.slots[i], depth + 1);
            if (!Fits(type, value)) {
                Fail(node.offset, "member " + meta.memberNames[i] + " of " + meta.name +
                                      " holds a value that does not fit its declared type");
            }
            object.Add(meta.memberNames[i], type, std::move(value));
        }
        return object;
    }

    // The type needs its namespace because the method RecordArray hides the name inside this
    // class.
    nrbf::RecordArray ResolveArray(std::uint32_t index, int depth) {
        const Node& node = nodes_[index];
        nrbf::RecordArray array;
        array.elementType = elementTypes_[node.type];
        Charge(
            sizeof(nrbf::RecordArray) + array.elementType.className.size() + array.elementType.library.size(),
            node.offset);
        for (const Slot& slot : node.slots) {
            const std::size_t count = slot.kind == Slot::Kind::NullRun ? slot.bits : 1;
            // Charged before the array grows, since a run record of a few bytes can stand for
            // thousands of elements.
            Charge(sizeof(Value) * count, node.offset);
            if (slot.kind == Slot::Kind::NullRun) {
                // One slot stands for the whole run: after one element, a run of 9 takes the size
                // from 1 to 10.
                array.elements.resize(array.elements.size() + count);
                continue;
            }
            Value value = Resolve(slot, depth + 1);
            if (!Fits(array.elementType, value))
                Fail(node.offset, "an array element does not fit the element type");
            array.elements.push_back(std::move(value));
        }
        return array;
    }

    std::span<const std::uint8_t> bytes_;
    // A reference, as bytes_ is a view: both must outlive the reader, which holds because Read
    // creates and runs it in one expression.
    const Limits& limits_;
    std::size_t pos_ = 0;
    std::size_t budget_;
    std::size_t used_ = 0;

    std::vector<Node> nodes_;
    std::deque<ClassMeta> metas_;  // deques: nested records append while a reference is held
    std::deque<MemberType> elementTypes_;
    std::vector<std::string> libraries_;
    std::map<std::int32_t, std::int64_t> ids_;        // node index, or -1 - library index
    std::map<std::int32_t, std::uint32_t> metaById_;  // ids of the records that carry class metadata
    // The id and the offset of every reference read, for the check at the end of the stream.
    std::vector<std::pair<std::int32_t, std::size_t>> references_;
};

}  // namespace

Object Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
    return Reader(bytes, limits).Run();
}

}  // namespace nrbf
