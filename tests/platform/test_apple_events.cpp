// Descriptors, records, events, specifiers and addresses in memory; the process, event and geometry
// utilities.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "platform/MacAppleEvents.h"
#include "platform/MacProcess.h"
#include "platform/MacTools.h"
#include "platform/host/InputState.h"
#include "HostFakes.h"

namespace
{

// Runs f and returns the status it threw, 0 when it threw nothing.
template <typename F> int32_t Thrown(F f)
{
    // Handlers match the thrown type exactly, without integer conversions: a status thrown as
    // another type would pass through and fail the test. A thrown 0 would look the same as no
    // throw.
    try
    {
        f();
    }
    catch (int32_t status)
    {
        return status;
    }
    return 0;
}

void SetText(Str255 s, const char* text)
{
    // A Str255 keeps its length in byte 0 and its characters from byte 1, with no terminator. The
    // length is one byte, so text must have at most 255 characters; 256 would be stored as 0.
    s[0] = uint8_t(std::strlen(text));
    std::memcpy(s + 1, text, s[0]);
}

// One descriptor is refilled with one type after another, so the steps depend on their order: each
// read works on what the last PutData left.
TEST(AppleEvents, DescriptorsHoldCopyAndCoerceTheirData)
{
    CAEDesc d;
    EXPECT_EQ(d.descriptorType, FourCC("null"));
    EXPECT_EQ(d.GetDataSize(), 0);
    d.PutData(1234L);
    EXPECT_EQ(d.descriptorType, FourCC("long"));
    // The stored number takes 4 bytes whatever the size of long on the platform.
    EXPECT_EQ(d.GetDataSize(), 4);
    long v = 0;
    d.GetData(v);
    EXPECT_EQ(v, 1234);
    Str255 text;
    EXPECT_EQ(d.GetData(text), 4); // coerced to text
    // The length has to come from text[0], because nothing terminates the characters.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "1234");

    CAEDesc copy(d); // a duplicate, independent of the original
    d.PutData(FourCC("TEXT"), "42", 2);
    // The original holds "42" by now, so reading 1234 shows that the copy has data of its own.
    copy.GetData(v);
    EXPECT_EQ(v, 1234);
    d.GetData(v); // text coerced to a number
    EXPECT_EQ(v, 42);
    d.PutData(FourCC("TEXT"), "4x", 2);
    // The whole text must be a number: "4x" is refused, not read as 4.
    EXPECT_EQ(Thrown([&] { d.GetData(v); }), errAECoercionFail);

    MacRect r{1, 2, 3, 4};
    // The 8 bytes are the four 16-bit sides in the order top, left, bottom, right.
    d.PutData(FourCC("qdrt"), &r, 8);
    MacRect back{};
    d.GetData(back);
    EXPECT_EQ(back.right, 4);
    Point p{};
    // Data of the same family is not converted either: a rectangle does not yield a point.
    EXPECT_EQ(Thrown([&] { d.GetData(p); }), errAECoercionFail);

    std::string longText(300, 'a');
    d.PutData(FourCC("TEXT"), longText.data(), long(longText.size()));
    // The length byte cannot count further, so the 300 characters are cut and the call still
    // succeeds.
    EXPECT_EQ(d.GetData(text), 255); // at most 255 characters
    EXPECT_EQ(text[0], 255);
    SetText(text, "hello");
    d.PutData(text);
    // Only the five characters are stored; the length byte of the Str255 is left out.
    EXPECT_EQ(d.GetDataSize(), 5);
    EXPECT_EQ(d.Dispose(), noErr);
    EXPECT_EQ(d.descriptorType, FourCC("null"));
    // The argument type picks the overload: a long is stored as "long", an unsigned long as the
    // code type "type". Without the cast another overload could be chosen.
    d.PutData(static_cast<unsigned long>(FourCC("prop")));
    EXPECT_EQ(d.descriptorType, FourCC("type"));
    char small[2] = {0, 0};
    d.GetData(FourCC("type"), small, 2); // copies at most the size given
    EXPECT_EQ(small[0], 'p');            // the code in memory order
}

TEST(AppleEvents, RecordsReadAndWriteParameters)
{
    CAERecord rec;
    // A record takes parameters only after Create; before that the descriptor is still null.
    EXPECT_EQ(Thrown([&] { rec.PutParam(FourCC("abcd"), 1ul); }), errAEWrongDataType);
    rec.Create();
    rec.PutParam(FourCC("kocl"), static_cast<unsigned long>(FourCC("cwin")));
    CAEDesc n;
    n.PutData(7L);
    rec.PutParam(FourCC("coun"), n);
    long count = 0;
    rec.GetParam(FourCC("coun"), count);
    EXPECT_EQ(count, 7);
    Str255 text;
    // The number 7 is coerced to the text "7", and the result is its length.
    EXPECT_EQ(rec.GetParam(FourCC("coun"), text), 1);
    uint32_t cls = 0;
    rec.GetParam(FourCC("kocl"), FourCC("type"), &cls, 4);
    EXPECT_EQ(cls, FourCC("cwin"));
    n.PutData(8L);
    rec.PutParam(FourCC("coun"), n); // replaces
    rec.GetParam(FourCC("coun"), count);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(Thrown([&] { rec.GetParam(FourCC("none"), count); }), errAEDescNotFound);
    CAERecord copy(rec);
    CAEDesc out;
    // "****" is the wildcard type: the parameter comes back in the type it was stored with, so no
    // coercion hides what the copied record holds.
    copy.GetParam(FourCC("coun"), FourCC("****"), out);
    EXPECT_EQ(out.descriptorType, FourCC("long"));
}

TEST(AppleEvents, EventsTargetsAndSpecifiersAreBuiltButNotDelivered)
{
    ProcessSerialNumber psn{0, 1};
    CAETarget target(psn);
    EXPECT_EQ(target.descriptorType, FourCC("psn "));
    CAETarget byCreator(FourCC("QDRX"), 99);
    EXPECT_EQ(byCreator.descriptorType, FourCC("sign"));
    uint32_t creator = 0;
    byCreator.GetData(FourCC("sign"), &creator, 4);
    EXPECT_EQ(creator, FourCC("QDRX"));

    CAEEvent event;
    event.Create(target, FourCC("aevt"), FourCC("quit"));
    EXPECT_EQ(event.descriptorType, FourCC("aevt"));
    CAEDesc cls;
    // The event class is read back as an attribute. Attributes are reached by their own calls,
    // separate from the parameters.
    ASSERT_EQ(AEGetAttributeDesc(&event, FourCC("evcl"), FourCC("type"), &cls), noErr);
    uint32_t code = 0;
    cls.GetData(FourCC("type"), &code, 4);
    EXPECT_EQ(code, FourCC("aevt"));
    // The check looks for the "miss" attribute. While it is absent all required parameters count
    // as read; once it is added below, the same event is reported as not handled.
    EXPECT_EQ(AEGotRequiredParams(event), noErr);
    CAEDesc missed;
    missed.PutData(FourCC("----"), "x", 1);
    AEPutAttributeDesc(&event, FourCC("miss"), &missed);
    EXPECT_EQ(AEGotRequiredParams(event), errAEEventNotHandled);
    // cls is a type code and not an event, which is a different error from a missed parameter.
    EXPECT_EQ(AEGotRequiredParams(cls), errAEWrongDataType);
    // The event is complete, yet Send reports procNotFound by throwing it, as the three target
    // calls at the end do.
    EXPECT_EQ(Thrown([&] { event.Send(); }), procNotFound);

    CAEDesc app, key;
    key.PutData(2L);
    // app is left as a null descriptor, which stands for the outermost container. The class and
    // the key data are then read back under "want" and "seld".
    CAEObject spec(FourCC("cwin"), app, FourCC("indx"), key);
    EXPECT_EQ(spec.descriptorType, FourCC("obj "));
    CAEDesc want;
    ASSERT_EQ(AEGetParamDesc(&spec, FourCC("want"), FourCC("type"), &want), noErr);
    long index = 0;
    CAEDesc seld;
    ASSERT_EQ(AEGetParamDesc(&spec, FourCC("seld"), FourCC("long"), &seld), noErr);
    seld.GetData(index);
    EXPECT_EQ(index, 2);

    CAEDesc result;
    long count = 0;
    EXPECT_EQ(Thrown([&] { target.SetPropertyData(app, FourCC("pnam"), key); }), procNotFound);
    EXPECT_EQ(Thrown([&] { target.GetPropertyData(app, FourCC("pnam"), FourCC("TEXT"), result); }),
              procNotFound);
    EXPECT_EQ(Thrown([&] { target.CountElements(app, FourCC("cwin"), count); }), procNotFound);
}

TEST(AppleEvents, ListsAndFileItems)
{
    CAEDesc file;
    // The size 10 is the length of the path without its terminator.
    file.PutData(FourCC("TEXT"), "/tmp/a.txt", 10);
    AEDesc list;
    // A descriptor that is not a list becomes a list of one item.
    ASSERT_EQ(AECoerceToAEDescList(file, list), noErr);
    long count = 0;
    EXPECT_EQ(AECountItems(&list, &count), noErr);
    EXPECT_EQ(count, 1);
    FSSpec spec;
    // Items are numbered from 1, so index 2 is already past the end of this list.
    EXPECT_EQ(AEGetNthFSSpec(list, 1, spec), noErr);
    EXPECT_EQ(spec.path, "/tmp/a.txt");
    FSRef ref;
    EXPECT_EQ(AEGetNthFSRef(list, 1, ref), noErr); // through an FSSpec path record
    EXPECT_EQ(ref.path, "/tmp/a.txt");
    EXPECT_EQ(AEGetNthFSRef(list, 2, ref), errAEDescNotFound);
    AEDesc again;
    ASSERT_EQ(AECoerceToAEDescList(list, again), noErr); // a list is duplicated
    EXPECT_EQ(AECountItems(&again, &count), noErr);
    // Still one item: the list was not wrapped in another list. Both lists are disposed
    // separately.
    EXPECT_EQ(count, 1);
    AEDisposeDesc(&again);
    AEDisposeDesc(&list);
    CAEDesc number;
    number.PutData(3L);
    EXPECT_EQ(AEGetFSSpec(number, spec), errAECoercionFail);
    EXPECT_EQ(AEGetFSRef(number, ref), errAECoercionFail);
}

TEST(MacToolsUtilities, CenterRectKeepsTheSizeAndTruncatesHalves)
{
    // The sides are top, left, bottom, right. In the first row the top is (100 - 10) / 2 = 45 and
    // the left (200 - 20) / 2 = 90. In the last row, rounding down instead of truncating would
    // give -2.
    struct Case
    {
        MacRect r, bounds, expected;
    } cases[] = {
        {{0, 0, 10, 20}, {0, 0, 100, 200}, {45, 90, 55, 110}},
        {{5, 5, 8, 8}, {0, 0, 10, 10}, {3, 3, 6, 6}},       // (10 - 3) / 2 = 3
        {{0, 0, 30, 30}, {10, 10, 20, 20}, {0, 0, 30, 30}}, // larger than the bounds: (10 - 30) / 2 = -10
        {{0, 0, 13, 13}, {0, 0, 10, 10}, {-1, -1, 12, 12}}, // -3 / 2 truncates to -1
    };
    for (const Case& c : cases)
    {
        // CenterRect changes its first argument, so it works on a copy and the table stays as
        // written.
        MacRect r = c.r;
        MacTools::CenterRect(r, c.bounds);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.bottom, c.expected.bottom);
        EXPECT_EQ(r.right, c.expected.right);
    }
}

TEST(MacToolsUtilities, VersionsDictionariesAndStubs)
{
    // The second byte holds minor and bug as one decimal digit each, 0x49 being 4 and 9. Parts are
    // compared in order: 11.0.0 passes 10.9.9 on the major alone. 10.5.0 passes 10.4.15 only if
    // the minor is decided before the bug; a combined 4 * 10 + 15 = 55 would beat 50.
    struct Case
    {
        NumVersion v;
        uint8_t major, minor, bug;
        bool ok;
    } cases[] = {{{10, 0x49, 0, 0}, 10, 4, 9, true},
                 {{10, 0x48, 0, 0}, 10, 4, 9, false},
                 {{11, 0x00, 0, 0}, 10, 9, 9, true},
                 {{9, 0x99, 0, 0}, 10, 0, 0, false},
                 {{10, 0x50, 0, 0}, 10, 4, 15, true}};
    for (const Case& c : cases)
        EXPECT_EQ(MacTools::IsValidVersion(c.v, c.major, c.minor, c.bug), c.ok);
    EXPECT_EQ(MacTools::BCDToByte(0x49), 49);

    // Fractions are rounded with halves away from zero: 2.5 gives 3, -2.5 gives -3 and 2.4 gives
    // 2. A text value and a missing key both give -1, so a caller cannot tell these from a stored
    // -1.
    Dictionary d{{"a", 5L}, {"b", 2.5}, {"c", -2.5}, {"d", 2.4}, {"t", std::string("7")}};
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "a"), 5);
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "b"), 3);
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "c"), -3);
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "d"), 2);
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "t"), -1);
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "zz"), -1);

    ProcessSerialNumber psn{};
    FSRef ref;
    EXPECT_FALSE(MacTools::FindApplicationPSN(FourCC("QDRX"), psn));
    EXPECT_FALSE(MacTools::FindApplication(FourCC("QDRX"), ref));
    EXPECT_FALSE(SearchForApplication(FSRef{"/usr"}, FourCC("QDRX"), ref));
    char text[8];
    unsigned long value;
    EXPECT_FALSE(MacTools::GetIORegistryValue(nullptr, "x", text));
    EXPECT_FALSE(MacTools::GetIORegistryValue(nullptr, "x", value));
    // These two calls return nothing to check; the test passes if they come back without throwing.
    MacTools::ExecuteAppleScript(128);
    MacTools::SendQuitAppleEvent(ProcessSerialNumber{0, 0}); // no process: swallowed
}

TEST(MacToolsUtilities, QuitEventReachesTheProcess)
{
    // The handler has no captures and can only reach static data; volatile sig_atomic_t is the
    // type a signal handler may write.
    static volatile sig_atomic_t got = 0;
    // Must come before the event is sent: the default action of SIGTERM would end the test
    // program.
    auto old = std::signal(SIGTERM, [](int) { got = 1; });
    // The low part of the serial number carries the process id.
    MacTools::SendQuitAppleEvent(ProcessSerialNumber{0, uint32_t(getpid())});
    // Waits for about 100 ms at most, so a signal that does not arrive fails the test instead of
    // hanging it.
    for (int i = 0; i < 100 && !got; ++i)
        usleep(1000);
    std::signal(SIGTERM, old);
    EXPECT_EQ(got, 1);
}

// Records mouse flushes.
class FlushCounter final : public host::InputStateBackend
{
  public:
    // Only the flushes matter here; the other overrides give neutral answers.
    host::KeyboardSnapshot Current() override { return {}; }
    bool SetWindowTitle(const std::string&) override { return false; }
    void FlushMouseMoves() override { ++flushes; }
    int flushes = 0;
};

TEST(MacToolsUtilities, PrivateAndWindowsEventsArePosted)
{
    EXPECT_FALSE(MacTools::PostPrivateEvent(1)); // no event queue yet
    // Constructing the kit installs the fake event queue, so the same kind of call succeeds from
    // here on.
    host::fake::Kit kit;
    EXPECT_TRUE(MacTools::PostPrivateEvent(FourCC("AdvC")));
    EXPECT_TRUE(MacTools::PostPrivateEvent(5, 6, 7));
    EXPECT_TRUE(MacTools::PostPrivateEventToWindow(nullptr, 8, 9, 10));
    for (uint32_t dropped : {28u, 256u, 257u, 512u, 513u, 514u, 516u, 517u, 522u})
        EXPECT_FALSE(MacTools::PostWindowsEvent(dropped, 1, 2)) << dropped;
    EXPECT_TRUE(MacTools::PostWindowsEvent(16, 3, 4));
    // Three private events and the one Windows event; the refused ones left nothing in the queue.
    ASSERT_EQ(kit.events.queue.size(), 4u);
    EXPECT_EQ(kit.events.queue[0].cls, FourCC("Priv"));
    EXPECT_EQ(kit.events.queue[0].kind, FourCC("AdvC"));
    EXPECT_EQ(kit.events.queue[1].p1, 6u);
    EXPECT_EQ(kit.events.queue[2].p2, 10u);
    EXPECT_EQ(kit.events.queue[3].kind, 16u);
    EXPECT_EQ(kit.events.queue[3].p2, 4u);
    FlushCounter counter;
    host::InstallInputState(&counter);
    MacTools::FlushMouseMoveEvents();
    // counter is a local object, so it is uninstalled before it goes out of scope; otherwise the
    // input state would keep a dangling pointer.
    host::InstallInputState(nullptr);
    EXPECT_EQ(counter.flushes, 1);
}

} // namespace
