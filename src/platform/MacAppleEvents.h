// Apple-event style descriptors: typed data, records and lists of keyed parameters, events,
// object specifiers and addresses, built in memory. This host has no inter-application event
// service, so sending fails with procNotFound; building and reading descriptors works as usual.
// Failures are thrown as the status (catch (int32_t)).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/MacProcess.h"
#include "platform/MacTypes.h"

// A four-character descriptor type.
typedef uint32_t DescType;
// A four-character parameter keyword.
typedef uint32_t AEKeyword;

// The content of a descriptor: its bytes, and for records, lists and events the keyed items and
// the event's attributes.
struct AEDescData;

// One descriptor: its type and its data (null when empty).
struct AEDesc
{
    DescType descriptorType; // 'null' when empty
    AEDescData* dataHandle;  // owned data, null when empty
};

// An FSSpec path record: the item's path.
struct FSSpec
{
    std::string path; // POSIX path
};

// Result codes of the descriptor calls.
enum : OSStatus
{
    errAECoercionFail = -1700,  // the data cannot be turned into the type asked for
    errAEDescNotFound = -1701,  // no such parameter or item
    errAEWrongDataType = -1703, // not a record, list or event
    errAENotAEDesc = -1704,     // bad descriptor
    procNotFound = -600,        // no process to receive the event
};

// Plain descriptor calls (the classes below wrap them).
OSStatus AECreateDesc(DescType type, const void* data, long size, AEDesc* out);
OSStatus AEDuplicateDesc(const AEDesc* in, AEDesc* out);
OSStatus AEDisposeDesc(AEDesc* desc);
OSStatus AECreateList(bool isRecord, AEDesc* out);
OSStatus AECoerceDesc(const AEDesc* in, DescType type, AEDesc* out);
OSStatus AEPutParamDesc(AEDesc* record, AEKeyword key, const AEDesc* value);
OSStatus AEGetParamDesc(const AEDesc* record, AEKeyword key, DescType type, AEDesc* out);
OSStatus AEPutAttributeDesc(AEDesc* event, AEKeyword key, const AEDesc* value);
OSStatus AEGetAttributeDesc(const AEDesc* event, AEKeyword key, DescType type, AEDesc* out);
OSStatus AEPutDesc(AEDesc* list, long index, const AEDesc* value);
OSStatus AEGetNthDesc(const AEDesc* list, long index, DescType type, AEKeyword* key, AEDesc* out);
OSStatus AECountItems(const AEDesc* list, long* count);
long AEGetDescDataSize(const AEDesc* desc);

// One descriptor, owned.
class CAEDesc : public AEDesc
{
  public:
    // An empty descriptor.
    CAEDesc();
    // A duplicate of the descriptor; failure thrown (leaving this one empty).
    explicit CAEDesc(const AEDesc& other);
    CAEDesc(const CAEDesc& other);
    CAEDesc& operator=(const CAEDesc& other);
    virtual ~CAEDesc();
    // Disposes the data and empties the descriptor; the dispose status.
    OSStatus Dispose();
    // The data's size in bytes.
    long GetDataSize() const;
    // Copies up to size bytes of the data as that type (coerced when the type differs); failure thrown.
    void GetData(DescType type, void* buffer, long size) const;
    void GetData(FSSpec& spec) const;
    void GetData(MacRect& rect) const;
    void GetData(Point& point) const;
    void GetData(long& value) const;
    // The text (coerced to 'TEXT' when needed), at most 255 characters, length byte first; its length.
    long GetData(Str255 text) const;
    // Replaces the content by new data of that type; failure thrown.
    void PutData(DescType type, const void* data, long size);
    void PutData(const Str255 text);
    void PutData(unsigned long typeCode);
    void PutData(long value);
};

// A descriptor holding a record or a list.
class CAERecord : public CAEDesc
{
  public:
    CAERecord() = default;
    // A duplicate.
    explicit CAERecord(const AEDesc& other) : CAEDesc(other) {}
    // Replaces the content by a new empty record.
    void Create();
    // Reads a parameter as that type; failure thrown.
    void GetParam(AEKeyword key, DescType type, void* buffer, long size) const;
    void GetParam(AEKeyword key, long& value) const;
    void GetParam(AEKeyword key, DescType type, AEDesc& out) const;
    // Reads a text parameter (at most 255 characters); its length.
    long GetParam(AEKeyword key, Str255 text) const;
    // Writes a parameter; failure thrown.
    void PutParam(AEKeyword key, DescType type, const void* data, long size);
    void PutParam(AEKeyword key, unsigned long typeCode);
    void PutParam(AEKeyword key, const AEDesc& value);
};

class CAETarget;

// A descriptor holding an Apple event.
class CAEEvent : public CAERecord
{
  public:
    CAEEvent() = default;
    // A new event of that class and id to the target (automatic return id, any transaction).
    void Create(const CAETarget& target, uint32_t eventClass, uint32_t eventID);
    // Sends without a reply; failure thrown (here always procNotFound).
    void Send();
    // Sends and waits for the reply; failure thrown (here always procNotFound).
    void Send(AEDesc& reply);
};

// A descriptor holding an object specifier.
class CAEObject : public CAEDesc
{
  public:
    // An object specifier of desiredClass in container by keyForm and keyData; failure thrown.
    CAEObject(DescType desiredClass, const AEDesc& container, DescType keyForm, const AEDesc& keyData);
};

// A descriptor holding an address.
class CAETarget : public CAEDesc
{
  public:
    // The address of a process ('psn ').
    explicit CAETarget(const ProcessSerialNumber& psn);
    // The address of an application by creator ('sign'); the second argument is not used.
    CAETarget(unsigned long creator, unsigned long unused);
    // Sends "core"/"setd" for the property of the container with the "data" parameter; no reply.
    void SetPropertyData(const AEDesc& container, unsigned long property, const AEDesc& data);
    // Sends "core"/"getd" for the property (with "rtyp" when type is non-zero); result = the reply's
    // direct object.
    void GetPropertyData(const AEDesc& container, unsigned long property, unsigned long type, AEDesc& result);
    void GetPropertyData(const AEDesc& container, unsigned long property, AEDesc& result);
    // Sends "core"/"cnte" for elementClass in the container; count = the reply's direct object.
    void CountElements(const AEDesc& container, unsigned long elementClass, long& count);
};

// 0 when the event has no missed-keyword attribute, -1708 when it has one, else the failure.
OSStatus AEGotRequiredParams(const AEDesc& event);
// A record or list is duplicated; anything else becomes a one-item list.
OSStatus AECoerceToAEDescList(const AEDesc& in, AEDesc& out);
// The FSSpec path record held (coerced to 'fss ' when needed).
OSStatus AEGetFSSpec(const AEDesc& desc, FSSpec& spec);
// The same for the list item at index (from 1).
OSStatus AEGetNthFSSpec(const AEDesc& list, long index, FSSpec& spec);
// The file reference held (coerced to 'fsrf', else through an FSSpec path record).
OSStatus AEGetFSRef(const AEDesc& desc, FSRef& ref);
// The same for the list item at index (from 1).
OSStatus AEGetNthFSRef(const AEDesc& list, long index, FSRef& ref);
