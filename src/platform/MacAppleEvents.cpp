// Apple-event style descriptors in memory.
#include "platform/MacAppleEvents.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Win32.h"

namespace
{
constexpr DescType kNull = FourCC("null");
// As a requested type this matches whatever is stored: AECoerceDesc then copies the descriptor
// unchanged instead of converting it.
constexpr DescType kWild = FourCC("****");
constexpr DescType kText = FourCC("TEXT");
constexpr DescType kLong = FourCC("long");
constexpr DescType kType = FourCC("type");
constexpr DescType kList = FourCC("list");
constexpr DescType kRecord = FourCC("reco");
constexpr DescType kEvent = FourCC("aevt");
constexpr DescType kObject = FourCC("obj ");
constexpr DescType kFSS = FourCC("fss ");
constexpr DescType kFSRef = FourCC("fsrf");
constexpr DescType kDirect = FourCC("----");

// Whether descriptors of that type hold keyed items.
bool HoldsItems(DescType t)
{
    return t == kList || t == kRecord || t == kEvent || t == kObject;
}

// Whether the type holds a path text.
bool HoldsPath(DescType t)
{
    // The bytes of both types are the bare path, with no length or terminator, which is why
    // AECoerceDesc can turn a text into a path by changing the type alone.
    return t == kFSS || t == kFSRef;
}
} // namespace

// The data behind a descriptor.
struct AEDescData
{
    // AECreateList and the Put functions leave this empty, so AEGetDescDataSize gives 0 for a list
    // however many items it has.
    std::vector<uint8_t> bytes;                       // plain data
    std::vector<std::pair<AEKeyword, CAEDesc>> items; // parameters, or list items (key 0)
    std::vector<std::pair<AEKeyword, CAEDesc>> attrs; // event attributes
};

namespace
{

// Resets d without freeing what it pointed to, so it also works on a descriptor that was never
// initialised. A descriptor that owns data goes through AEDisposeDesc instead.
void Empty(AEDesc* d)
{
    d->descriptorType = kNull;
    d->dataHandle = nullptr;
}

// The parameters or list items of d, or its attributes; null when d is null, has no data or is of
// a plain type. The pointer leads into d's own data and ends with it.
const std::vector<std::pair<AEKeyword, CAEDesc>>* Items(const AEDesc* d, bool attributes)
{
    if (!d || !d->dataHandle || !HoldsItems(d->descriptorType)) return nullptr;
    return attributes ? &d->dataHandle->attrs : &d->dataHandle->items;
}

// Sets or replaces the item under key.
OSStatus PutKeyed(std::vector<std::pair<AEKeyword, CAEDesc>>& list, AEKeyword key, const AEDesc* value)
{
    // The copy is made before the list is touched, so value may itself be an item of this list,
    // which a replacement or a growing vector would otherwise destroy.
    CAEDesc copy;
    if (OSStatus err = AEDuplicateDesc(value, &copy)) return err;
    for (auto& item : list)
        if (item.first == key)
        {
            item.second = copy;
            return noErr;
        }
    list.emplace_back(key, copy);
    return noErr;
}

// Finds the first item under key and gives a converted copy, which the caller must dispose. A
// missing list is errAEWrongDataType, a missing key errAEDescNotFound; in both cases out is left
// as it was.
OSStatus GetKeyed(const std::vector<std::pair<AEKeyword, CAEDesc>>* list, AEKeyword key, DescType type,
                  AEDesc* out)
{
    if (!list) return errAEWrongDataType;
    for (const auto& item : *list)
        if (item.first == key) return AECoerceDesc(&item.second, type, out);
    return errAEDescNotFound;
}

} // namespace

// Copies size bytes into a new descriptor that the caller owns. Size 0 is valid, even with null
// data, and gives a typed descriptor with empty bytes. What out held before is overwritten and not
// freed, so it must own nothing on entry.
OSStatus AECreateDesc(DescType type, const void* data, long size, AEDesc* out)
{
    if (!out || size < 0 || (size > 0 && !data)) return paramErr;
    Empty(out);
    auto* d = new AEDescData;
    if (size > 0)
        d->bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    out->descriptorType = type;
    out->dataHandle = d;
    return noErr;
}

// Makes a deep copy: items and attributes are CAEDesc values whose copy constructor comes back
// here, so nested lists and records are copied at every level and the two descriptors share
// nothing.
OSStatus AEDuplicateDesc(const AEDesc* in, AEDesc* out)
{
    if (!in || !out) return paramErr;
    // A type without data is a valid value, for instance the null descriptor; the copy keeps the
    // type.
    if (!in->dataHandle)
    {
        out->descriptorType = in->descriptorType;
        out->dataHandle = nullptr;
        return noErr;
    }
    auto* d = new AEDescData(*in->dataHandle);
    out->descriptorType = in->descriptorType;
    out->dataHandle = d;
    return noErr;
}

OSStatus AEDisposeDesc(AEDesc* desc)
{
    if (!desc) return paramErr;
    // Destroying the data also destroys the CAEDesc items and attributes in it, which frees nested
    // descriptors. Emptying desc afterwards makes a second dispose harmless.
    delete desc->dataHandle;
    Empty(desc);
    return noErr;
}

OSStatus AECreateList(bool isRecord, AEDesc* out)
{
    if (!out) return paramErr;
    Empty(out);
    out->dataHandle = new AEDescData;
    out->descriptorType = isRecord ? kRecord : kList;
    return noErr;
}

long AEGetDescDataSize(const AEDesc* desc)
{
    return desc && desc->dataHandle ? long(desc->dataHandle->bytes.size()) : 0;
}

// Gives a copy of in converted to type, which the caller must dispose. Apart from the plain copy,
// the conversions look at the bytes only, so a list or record cannot become a text. When no
// conversion applies the result is errAECoercionFail and out stays untouched.
OSStatus AECoerceDesc(const AEDesc* in, DescType type, AEDesc* out)
{
    if (!in || !out) return paramErr;
    if (type == in->descriptorType || type == kWild) return AEDuplicateDesc(in, out);
    const std::vector<uint8_t> none;
    const std::vector<uint8_t>& bytes = in->dataHandle ? in->dataHandle->bytes : none;
    const DescType from = in->descriptorType;
    // The number is stored as four bytes in the machine's own order and becomes decimal digits
    // without a terminator: 42 gives the two bytes "42".
    if (from == kLong && type == kText && bytes.size() == 4)
    {
        int32_t v;
        std::memcpy(&v, bytes.data(), 4);
        const std::string text = std::to_string(v);
        return AECreateDesc(kText, text.data(), long(text.size()), out);
    }
    if (from == kText && type == kLong)
    {
        const std::string text(bytes.begin(), bytes.end());
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(text.c_str(), &end, 10);
        // The text must be a number up to its end and fit 32 bits: "-15" gives -15, while "",
        // "12x" and "3000000000" fail. The explicit range check is needed where long has 64 bits,
        // since strtol then accepts the last one.
        if (text.empty() || *end != 0 || errno != 0 || v < INT32_MIN || v > INT32_MAX)
            return errAECoercionFail;
        const int32_t v32 = int32_t(v);
        return AECreateDesc(kLong, &v32, 4, out);
    }
    // Paths: a text names an FSSpec path record, which names a file reference, and either gives its text.
    if ((from == kText && type == kFSS) || (from == kFSS && type == kFSRef) ||
        (HoldsPath(from) && type == kText))
        return AECreateDesc(type, bytes.data(), long(bytes.size()), out);
    return errAECoercionFail;
}

// Stores a copy of value under key, replacing an earlier one, so the caller still owns value. On
// an event this sets a parameter; attributes are kept apart and go through AEPutAttributeDesc.
OSStatus AEPutParamDesc(AEDesc* record, AEKeyword key, const AEDesc* value)
{
    if (!record || !record->dataHandle || !HoldsItems(record->descriptorType)) return errAEWrongDataType;
    return PutKeyed(record->dataHandle->items, key, value);
}

OSStatus AEGetParamDesc(const AEDesc* record, AEKeyword key, DescType type, AEDesc* out)
{
    return GetKeyed(Items(record, false), key, type, out);
}

OSStatus AEPutAttributeDesc(AEDesc* event, AEKeyword key, const AEDesc* value)
{
    if (!event || !event->dataHandle || event->descriptorType != kEvent) return errAEWrongDataType;
    return PutKeyed(event->dataHandle->attrs, key, value);
}

// Checks for an event first, because Items would also hand out the attribute list of a record or
// object, and the error would then be errAEDescNotFound instead of errAEWrongDataType.
OSStatus AEGetAttributeDesc(const AEDesc* event, AEKeyword key, DescType type, AEDesc* out)
{
    if (!event || event->descriptorType != kEvent) return errAEWrongDataType;
    return GetKeyed(Items(event, true), key, type, out);
}

// Positions count from 1. In a list of three, index 2 replaces the second item, while 0, 4 or 9
// adds a fourth; no gap is ever left.
OSStatus AEPutDesc(AEDesc* list, long index, const AEDesc* value)
{
    if (!list || !list->dataHandle || list->descriptorType != kList) return errAEWrongDataType;
    auto& items = list->dataHandle->items;
    CAEDesc copy;
    if (OSStatus err = AEDuplicateDesc(value, &copy)) return err;
    if (index <= 0 || size_t(index) > items.size())
    { // 0 (or past the end) appends
        items.emplace_back(0, copy);
    }
    else
    {
        items[size_t(index - 1)].second = copy;
    }
    return noErr;
}

// Works on lists, records, events and objects, with index from 1 to the item count. The key comes
// back as 0 for an item added by AEPutDesc, and it is written even if the conversion after it
// fails.
OSStatus AEGetNthDesc(const AEDesc* list, long index, DescType type, AEKeyword* key, AEDesc* out)
{
    const auto* items = Items(list, false);
    if (!items) return errAEWrongDataType;
    if (index < 1 || size_t(index) > items->size()) return errAEDescNotFound;
    const auto& item = (*items)[size_t(index - 1)];
    if (key) *key = item.first;
    return AECoerceDesc(&item.second, type, out);
}

// For an event this counts the parameters, not the attributes.
OSStatus AECountItems(const AEDesc* list, long* count)
{
    const auto* items = Items(list, false);
    if (!items || !count) return errAEWrongDataType;
    *count = long(items->size());
    return noErr;
}

// ---- CAEDesc ----

CAEDesc::CAEDesc() : AEDesc{kNull, nullptr} {}

CAEDesc::CAEDesc(const AEDesc& other) : AEDesc{kNull, nullptr}
{
    if (OSStatus err = AEDuplicateDesc(&other, this))
    {
        Empty(this);
        ThrowError_(err);
    }
}

// The cast picks the constructor taking an AEDesc; without it this constructor would delegate to
// itself.
CAEDesc::CAEDesc(const CAEDesc& other) : CAEDesc(static_cast<const AEDesc&>(other)) {}

CAEDesc& CAEDesc::operator=(const CAEDesc& other)
{
    if (this == &other) return *this;
    // The new value is complete before the old one is freed. A failed copy thus leaves this
    // descriptor as it was, and other may be an item inside the data that Dispose is about to
    // destroy.
    AEDesc copy;
    if (OSStatus err = AEDuplicateDesc(&other, &copy)) ThrowError_(err);
    Dispose();
    descriptorType = copy.descriptorType;
    dataHandle = copy.dataHandle;
    return *this;
}

CAEDesc::~CAEDesc()
{
    Dispose();
}

OSStatus CAEDesc::Dispose()
{
    // A descriptor can have a type and no data, so the type is reset here too. Calling Dispose
    // again on an empty descriptor does nothing.
    if (!dataHandle)
    {
        descriptorType = kNull;
        return noErr;
    }
    return AEDisposeDesc(this);
}

long CAEDesc::GetDataSize() const
{
    return AEGetDescDataSize(this);
}

// Copies at most size bytes of the value, converted to type if needed. Shorter data fills only the
// start of buffer and the rest keeps its contents, so callers that need a defined value set the
// buffer first.
void CAEDesc::GetData(DescType type, void* buffer, long size) const
{
    if (size < 0 || (size > 0 && !buffer)) ThrowError_(paramErr);
    const AEDesc* source = this;
    CAEDesc coerced;
    if (type != descriptorType)
    {
        if (OSStatus err = AECoerceDesc(this, type, &coerced)) ThrowError_(err);
        source = &coerced;
    }
    const long n = std::min(size, AEGetDescDataSize(source));
    if (n > 0) std::memcpy(buffer, source->dataHandle->bytes.data(), size_t(n));
}

// Accepts a path record or a text. A file reference fails, since AECoerceDesc has no conversion
// from it back to a path record.
void CAEDesc::GetData(FSSpec& spec) const
{
    CAEDesc coerced;
    if (OSStatus err = AECoerceDesc(this, kFSS, &coerced)) ThrowError_(err);
    const auto& b = coerced.dataHandle ? coerced.dataHandle->bytes : std::vector<uint8_t>();
    spec.path.assign(b.begin(), b.end());
}

void CAEDesc::GetData(MacRect& rect) const
{
    // AECoerceDesc converts nothing to this type, so the descriptor must already have it.
    GetData(FourCC("qdrt"), &rect, 8);
}

void CAEDesc::GetData(Point& point) const
{
    GetData(FourCC("QDpt"), &point, 4);
}

void CAEDesc::GetData(long& value) const
{
    // Read through 32 bits because the stored value has four bytes while a long may have eight. A
    // text of digits works too: "120" gives 120.
    int32_t v = 0;
    GetData(kLong, &v, 4);
    value = v;
}

// Fills a Pascal string: the length goes in text[0], the characters follow with no terminator. The
// length byte limits it to 255, so a text of 300 bytes is cut there; a stored number 42 gives
// length 2 and "42". Returns the length.
long CAEDesc::GetData(Str255 text) const
{
    CAEDesc coerced;
    if (OSStatus err = AECoerceDesc(this, kText, &coerced)) ThrowError_(err);
    const long n = std::min(255L, coerced.GetDataSize());
    text[0] = uint8_t(n);
    if (n > 0) std::memcpy(text + 1, coerced.dataHandle->bytes.data(), size_t(n));
    return n;
}

void CAEDesc::PutData(DescType type, const void* data, long size)
{
    // Built before the old data is freed, so data may point into this descriptor's own bytes, and
    // an error leaves the old value in place.
    AEDesc fresh;
    if (OSStatus err = AECreateDesc(type, data, size, &fresh)) ThrowError_(err);
    Dispose();
    descriptorType = fresh.descriptorType;
    dataHandle = fresh.dataHandle;
}

void CAEDesc::PutData(const Str255 text)
{
    PutData(kText, text + 1, text[0]);
}

// The signedness of the argument selects the stored type: an unsigned long becomes a type code, a
// long becomes a number. Callers therefore cast to the one they mean.
void CAEDesc::PutData(unsigned long typeCode)
{
    const uint32_t v = uint32_t(typeCode);
    PutData(kType, &v, 4);
}

void CAEDesc::PutData(long value)
{
    // Only 32 bits are stored, so value has to fit that range.
    const int32_t v = int32_t(value);
    PutData(kLong, &v, 4);
}

// ---- CAERecord ----

void CAERecord::Create()
{
    AEDesc fresh;
    if (OSStatus err = AECreateList(true, &fresh)) ThrowError_(err);
    Dispose();
    descriptorType = fresh.descriptorType;
    dataHandle = fresh.dataHandle;
}

void CAERecord::GetParam(AEKeyword key, DescType type, void* buffer, long size) const
{
    CAEDesc value;
    if (OSStatus err = AEGetParamDesc(this, key, type, &value)) ThrowError_(err);
    // AEGetParamDesc has already converted the value, so this only copies bytes, up to size.
    value.GetData(type, buffer, size);
}

void CAERecord::GetParam(AEKeyword key, long& value) const
{
    int32_t v = 0;
    GetParam(key, kLong, &v, 4);
    value = v;
}

// Gives the caller an owned copy. What out held is not freed first, so it should be empty on
// entry.
void CAERecord::GetParam(AEKeyword key, DescType type, AEDesc& out) const
{
    if (OSStatus err = AEGetParamDesc(this, key, type, &out)) ThrowError_(err);
}

long CAERecord::GetParam(AEKeyword key, Str255 text) const
{
    CAEDesc value;
    // Fetched in its stored type; GetData then does the one conversion to text.
    if (OSStatus err = AEGetParamDesc(this, key, kWild, &value)) ThrowError_(err);
    return value.GetData(text);
}

void CAERecord::PutParam(AEKeyword key, DescType type, const void* data, long size)
{
    CAEDesc value;
    value.PutData(type, data, size);
    PutParam(key, value);
}

void CAERecord::PutParam(AEKeyword key, unsigned long typeCode)
{
    const uint32_t v = uint32_t(typeCode);
    PutParam(key, kType, &v, 4);
}

void CAERecord::PutParam(AEKeyword key, const AEDesc& value)
{
    if (OSStatus err = AEPutParamDesc(this, key, &value)) ThrowError_(err);
}

// ---- CAEEvent ----

void CAEEvent::Create(const CAETarget& target, uint32_t eventClass, uint32_t eventID)
{
    static int32_t sReturnID = 0; // automatic return ids
    AEDesc fresh;
    if (OSStatus err = AECreateList(true, &fresh)) ThrowError_(err);
    // Starts as a record and is relabelled before the loop below, because AEPutAttributeDesc
    // accepts nothing but an event.
    fresh.descriptorType = kEvent;
    Dispose();
    descriptorType = fresh.descriptorType;
    dataHandle = fresh.dataHandle;
    CAEDesc cls, id, rtid, tran;
    cls.PutData(static_cast<unsigned long>(eventClass));
    id.PutData(static_cast<unsigned long>(eventID));
    // Return ids count up across all events: the first created gets 1, the next 2. The conversion
    // to long makes PutData store a number and not a type code.
    rtid.PutData(long(++sReturnID));
    tran.PutData(0L); // any transaction
    // The cast in the first pair fixes the element type for the braced pairs after it. Each
    // descriptor is copied into the event, so target need not outlive it.
    for (auto [key, value] : {std::pair{FourCC("evcl"), static_cast<const AEDesc*>(&cls)},
                              {FourCC("evid"), &id},
                              {FourCC("addr"), &target},
                              {FourCC("rtid"), &rtid},
                              {FourCC("tran"), &tran}})
        if (OSStatus err = AEPutAttributeDesc(this, key, value)) ThrowError_(err);
}

// Ends in an error in every case: errAEWrongDataType before Create has made this an event,
// procNotFound afterwards. SetPropertyData, GetPropertyData and CountElements all pass through
// here, so their callers must expect that error.
void CAEEvent::Send()
{
    if (descriptorType != kEvent) ThrowError_(errAEWrongDataType);
    ThrowError_(procNotFound); // no process here receives Apple events
}

void CAEEvent::Send(AEDesc&)
{
    Send();
}

// ---- CAEObject ----

CAEObject::CAEObject(DescType desiredClass, const AEDesc& container, DescType keyForm, const AEDesc& keyData)
{
    AEDesc fresh;
    // An object specifier is a record under another type, holding the class wanted, the container,
    // the key form and the key data. Container and key data are copied, which lets specifiers nest
    // to any depth.
    if (OSStatus err = AECreateList(true, &fresh)) ThrowError_(err);
    fresh.descriptorType = kObject;
    descriptorType = fresh.descriptorType;
    dataHandle = fresh.dataHandle;
    CAEDesc want, form;
    try
    {
        want.PutData(static_cast<unsigned long>(desiredClass));
        form.PutData(FourCC("enum"), &keyForm, 4);
        for (auto [key, value] : {std::pair{FourCC("want"), static_cast<const AEDesc*>(&want)},
                                  {FourCC("from"), &container},
                                  {FourCC("form"), &form},
                                  {FourCC("seld"), &keyData}})
            if (OSStatus err = AEPutParamDesc(this, key, value)) ThrowError_(err);
    }
    catch (...)
    {
        // Frees the partly filled record before the error goes on to the caller.
        Dispose();
        throw;
    }
}

// ---- CAETarget ----

CAETarget::CAETarget(const ProcessSerialNumber& psn)
{
    PutData(FourCC("psn "), &psn, sizeof psn);
}

CAETarget::CAETarget(unsigned long creator, unsigned long)
{
    const uint32_t c = uint32_t(creator);
    PutData(FourCC("sign"), &c, 4);
}

namespace
{
// The property specifier: class "prop", key form "prop", key data the property code as "type".
CAEObject PropertySpecifier(const AEDesc& container, unsigned long property)
{
    CAEDesc code;
    code.PutData(property);
    return CAEObject(FourCC("prop"), container, FourCC("prop"), code);
}
} // namespace

void CAETarget::SetPropertyData(const AEDesc& container, unsigned long property, const AEDesc& data)
{
    CAEEvent event;
    event.Create(*this, FourCC("core"), FourCC("setd"));
    event.PutParam(kDirect, PropertySpecifier(container, property));
    event.PutParam(FourCC("data"), data);
    event.Send();
}

void CAETarget::GetPropertyData(const AEDesc& container, unsigned long property, unsigned long type,
                                AEDesc& result)
{
    CAEEvent event;
    event.Create(*this, FourCC("core"), FourCC("getd"));
    event.PutParam(kDirect, PropertySpecifier(container, property));
    // Type 0 means no preference, and the event then carries no requested type.
    if (type != 0) event.PutParam(FourCC("rtyp"), type);
    CAERecord reply;
    event.Send(reply);
    reply.GetParam(kDirect, kWild, result);
}

void CAETarget::GetPropertyData(const AEDesc& container, unsigned long property, AEDesc& result)
{
    GetPropertyData(container, property, 0, result);
}

void CAETarget::CountElements(const AEDesc& container, unsigned long elementClass, long& count)
{
    CAEEvent event;
    event.Create(*this, FourCC("core"), FourCC("cnte"));
    event.PutParam(kDirect, container);
    event.PutParam(FourCC("kocl"), elementClass);
    CAERecord reply;
    event.Send(reply);
    reply.GetParam(kDirect, count);
}

// ---- free functions ----

OSStatus AEGotRequiredParams(const AEDesc& event)
{
    // The check rests on one attribute: if it is absent, nothing was missed and the result is
    // noErr; if present, errAEEventNotHandled. An event fresh from Create does not have it and
    // passes, while a descriptor that is not an event gives errAEWrongDataType.
    CAEDesc missed;
    const OSStatus err = AEGetAttributeDesc(&event, FourCC("miss"), kWild, &missed);
    if (err == errAEDescNotFound) return noErr;
    if (err == noErr) return errAEEventNotHandled;
    return err;
}

// Lists and records are copied as they are; anything else, an event or object included, becomes
// the single item of a new list. The caller disposes out.
OSStatus AECoerceToAEDescList(const AEDesc& in, AEDesc& out)
{
    if (in.descriptorType == kList || in.descriptorType == kRecord) return AEDuplicateDesc(&in, &out);
    if (OSStatus err = AECreateList(false, &out)) return err;
    if (OSStatus err = AEPutDesc(&out, 0, &in))
    {
        // The list already exists at this point, so it is freed here and the caller gets an empty
        // descriptor with the error.
        AEDisposeDesc(&out);
        return err;
    }
    return noErr;
}

OSStatus AEGetFSSpec(const AEDesc& desc, FSSpec& spec)
{
    CAEDesc coerced;
    if (OSStatus err = AECoerceDesc(&desc, kFSS, &coerced)) return err;
    const auto& b = coerced.dataHandle ? coerced.dataHandle->bytes : std::vector<uint8_t>();
    spec.path.assign(b.begin(), b.end());
    return noErr;
}

OSStatus AEGetNthFSSpec(const AEDesc& list, long index, FSSpec& spec)
{
    CAEDesc item;
    if (OSStatus err = AEGetNthDesc(&list, index, kWild, nullptr, &item)) return err;
    return AEGetFSSpec(item, spec);
}

// A file reference or path record converts directly. A text has no direct conversion, so it fails
// the first attempt and goes through a path record, whose path is then taken over.
OSStatus AEGetFSRef(const AEDesc& desc, FSRef& ref)
{
    CAEDesc coerced;
    if (AECoerceDesc(&desc, kFSRef, &coerced) == noErr)
    {
        const auto& b = coerced.dataHandle ? coerced.dataHandle->bytes : std::vector<uint8_t>();
        ref.path.assign(b.begin(), b.end());
        return noErr;
    }
    FSSpec spec;
    if (OSStatus err = AEGetFSSpec(desc, spec)) return err;
    ref.path = spec.path;
    return noErr;
}

OSStatus AEGetNthFSRef(const AEDesc& list, long index, FSRef& ref)
{
    CAEDesc item;
    // Fetched unconverted, so that AEGetFSRef can still choose between its two ways; asking for a
    // file reference here would reject text items.
    if (OSStatus err = AEGetNthDesc(&list, index, kWild, nullptr, &item)) return err;
    return AEGetFSRef(item, ref);
}
