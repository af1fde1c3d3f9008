// The element registry: file and directory loading, look-up, add, replace and delete.
#include "characters/CharSys.h"

#include <cstdarg>
#include <new>
#include <string>

#include "characters/CharPlatform.h"
#include "engine/GuiLog.h"

// The constructor runs during dynamic initialisation and sets _sse_present. The constant
// initialisers of the two statics below take effect earlier, so they do not overwrite that result.
cCharSys g_char_sys;
bool cCharSys::_sse_present = false;
tCharLogFn cCharSys::s_log = nullptr;

cSkElem::~cSkElem()
{
    std::free(m_name);
}

void cSkElem::SetName(const char* text)
{
    // The old name is freed before the copy is made, so text must not point into it. If the
    // allocation fails, the element is left without a name.
    std::free(m_name);
    m_name = nullptr;
    if (text)
    {
        const size_t n = std::strlen(text);
        m_name = static_cast<char*>(std::malloc(n + 1));
        if (m_name) std::memcpy(m_name, text, n + 1);
    }
}

// Writes the layout _LoadElem reads: tag, 16-bit name length, name bytes without a terminator,
// body. The tag is padded with spaces, so "Skin1.00" is followed by eight of them. cSkCharacter
// overrides this method and writes no header.
int cSkElem::Save(FILE* f)
{
    char tag[16];
    std::memset(tag, ' ', sizeof tag);
    const char* sz = GetTypeSz();
    const size_t n = std::strlen(sz);
    std::memcpy(tag, sz, n < 16 ? n : 16);
    std::fwrite(tag, 1, 16, f);
    const size_t len = m_name ? std::strlen(m_name) : 0;
    // The length field has 16 bits, so a longer name is cut to its first 65535 bytes.
    const uint16_t l16 = static_cast<uint16_t>(len > 0xFFFF ? 0xFFFF : len);
    std::fwrite(&l16, 2, 1, f);
    if (l16) std::fwrite(m_name, 1, l16, f);
    return _Save(f);
}

int cSkElem::Save(const char* path)
{
    FILE* f = std::fopen(path, "wb");
    if (!f) return CHR_ERR_CREATE;
    const int rc = Save(f);
    std::fclose(f);
    return rc;
}

uint64_t gCharBytesLeft(FILE* f)
{
    const long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(f);
    // Puts the stream back where it was, so the caller can go on reading.
    std::fseek(f, here, SEEK_SET);
    return end > here ? static_cast<uint64_t>(end - here) : 0;
}

cCharSys::cCharSys()
{
    _CheckSSEPresence();
}

cCharSys::~cCharSys()
{
    Clear();
}

void cCharSys::Clear()
{
    // Characters are the last kind, so they are deleted after the elements they point to, and
    // _OnDeleteElem is not called. A list keeps its old count until its loop ends, so a destructor
    // run from here must not search the registry.
    for (int k = 0; k < E_SK_ELEM_COUNT; ++k)
    {
        for (uint32_t i = 0; i < m_elems[k].count; ++i)
            delete m_elems[k][i];
        m_elems[k].count = 0;
    }
}

bool cCharSys::_CheckSSEPresence()
{
    _sse_present = charplat::SSEAvailable();
    return _sse_present;
}

void cCharSys::Log(const char* fmt, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (s_log)
        s_log(buf);
    else
        EngineLog(buf); // the program's log file once the game has opened it, else standard error
}

uint32_t cCharSys::GetSkElemsNo(E_SK_ELEM kind) const
{
    if (kind < 0 || kind >= E_SK_ELEM_COUNT) return 0;
    return m_elems[kind].count;
}

cSkElem* cCharSys::GetSkElem(E_SK_ELEM kind, unsigned index) const
{
    if (kind < 0 || kind >= E_SK_ELEM_COUNT || index >= m_elems[kind].count) return nullptr;
    return m_elems[kind][index];
}

cSkElem* cCharSys::GetSkElem(E_SK_ELEM kind, const char* name) const
{
    if (kind < 0 || kind >= E_SK_ELEM_COUNT || !name) return nullptr;
    for (uint32_t i = 0; i < m_elems[kind].count; ++i)
    {
        // Elements without a name are passed over and can only be reached by index or pointer.
        const char* n = m_elems[kind][i]->GetName();
        if (n && std::strcmp(n, name) == 0) return m_elems[kind][i];
    }
    return nullptr;
}

// The registry owns elem once this returns CHR_OK; after an error the caller still owns it and has
// to delete it. Only the pointer is compared, so two elements with the same name can coexist, and
// a search by name finds the earlier one.
int cCharSys::AddSkElem(cSkElem* elem)
{
    if (!elem) return CHR_ERR_NOT_FOUND;
    const E_SK_ELEM kind = elem->GetType();
    t_array<cSkElem*>& list = m_elems[kind];
    for (uint32_t i = 0; i < list.count; ++i)
        if (list[i] == elem) return CHR_ERR_ALREADY;
    if (!list.Add(elem)) return CHR_ERR_NO_MEMORY;
    return CHR_OK;
}

// Has to run while elem is still alive, since it calls GetType on it. Without it, characters would
// keep pointers to a deleted skeleton, animation or skin.
void cCharSys::_OnDeleteElem(cSkElem* elem)
{
    t_array<cSkElem*>& chars = m_elems[E_SK_CHARACTER];
    for (uint32_t i = 0; i < chars.count; ++i)
    {
        cSkCharacter* c = static_cast<cSkCharacter*>(chars[i]);
        if (c == elem) continue;
        switch (elem->GetType())
        {
        case E_SK_SKELETON:
            if (c->m_skeleton == elem) c->SetSkeleton(nullptr);
            break;
        case E_SK_ANIMATION:
            if (c->m_anim == elem) c->PlayAnimation(nullptr, E_PLAY_LOOP, -1.0f, 0.2f);
            break;
        case E_SK_SKIN:
            // Goes through all slots, because one skin may sit in several of them.
            for (auto& p : c->m_parts)
                if (p.skin == elem) p.skin = nullptr;
            break;
        default:
            break;
        }
    }
}

// The caller has checked kind and index. Filling the gap with the last element changes the order:
// deleting index 1 of A, B, C, D leaves A, D, C. Indices held from before may therefore name
// another element, and a loop that deletes has to look at the same index again.
void cCharSys::_DeleteAt(E_SK_ELEM kind, uint32_t index)
{
    t_array<cSkElem*>& list = m_elems[kind];
    cSkElem* e = list[index];
    _OnDeleteElem(e);
    delete e;
    list[index] = list[list.count - 1];
    list.count--;
}

int cCharSys::DeleteSkElem(cSkElem* elem)
{
    if (!elem) return CHR_ERR_NOT_FOUND;
    // elem is dereferenced before it is searched for, so it must point to a live element even if
    // it was never registered.
    const E_SK_ELEM kind = elem->GetType();
    for (uint32_t i = 0; i < m_elems[kind].count; ++i)
        if (m_elems[kind][i] == elem)
        {
            _DeleteAt(kind, i);
            return CHR_OK;
        }
    return CHR_ERR_NOT_FOUND;
}

int cCharSys::DeleteSkElem(E_SK_ELEM kind, unsigned index)
{
    if (kind < 0 || kind >= E_SK_ELEM_COUNT || index >= m_elems[kind].count) return CHR_ERR_RANGE;
    _DeleteAt(kind, index);
    return CHR_OK;
}

int cCharSys::DeleteSkElem(E_SK_ELEM kind, const char* name)
{
    if (kind < 0 || kind >= E_SK_ELEM_COUNT || !name) return CHR_ERR_NOT_FOUND;
    for (uint32_t i = 0; i < m_elems[kind].count; ++i)
    {
        const char* n = m_elems[kind][i]->GetName();
        if (n && std::strcmp(n, name) == 0)
        {
            _DeleteAt(kind, i);
            return CHR_OK;
        }
    }
    return CHR_ERR_NOT_FOUND;
}

int cCharSys::_LoadElem(FILE* f)
{
    char tag[16];
    if (std::fread(tag, 1, 16, f) != 16) return CHR_ERR_SHORT_READ;
    E_SK_ELEM kind;
    // Only the tag's own characters are compared, so the padding up to 16 bytes is ignored.
    // Characters have no case here and give CHR_ERR_UNKNOWN_TAG.
    if (std::memcmp(tag, "Skeleton1.00", 12) == 0)
        kind = E_SK_SKELETON;
    else if (std::memcmp(tag, "Skin1.00", 8) == 0)
        kind = E_SK_SKIN;
    else if (std::memcmp(tag, "SkAnimation1.00", 15) == 0)
        kind = E_SK_ANIMATION;
    else
        return CHR_ERR_UNKNOWN_TAG;

    uint16_t n = 0;
    if (std::fread(&n, 2, 1, f) != 1) return CHR_ERR_SHORT_READ;
    std::string name(n, '\0');
    if (n && std::fread(name.data(), 1, n, f) != n) return CHR_ERR_SHORT_READ;
    // A name with an embedded zero is cut there, as a C string would be.
    name.resize(std::strlen(name.c_str()));

    // The old element of this name is only noted here. It stays registered until the new body has
    // loaded, so a failed load leaves it and the characters using it as they were.
    cSkElem* old = GetSkElem(kind, name.c_str());
    cSkElem* e = nullptr;
    switch (kind)
    {
    case E_SK_SKELETON:
        e = new (std::nothrow) cSkeleton();
        break;
    case E_SK_ANIMATION:
        e = new (std::nothrow) cSkAnimation();
        break;
    default:
        e = new (std::nothrow) cSkin();
        break;
    }
    if (!e) return CHR_ERR_NO_MEMORY;
    e->SetName(name.c_str());
    const int rc = e->_Load(f);
    if (rc < 0)
    {
        delete e;
        return rc;
    }
    if (!old)
    {
        const int arc = AddSkElem(e);
        if (arc < 0)
        {
            delete e;
            return arc;
        }
        return rc;
    }
    t_array<cSkElem*>& list = m_elems[kind];
    for (uint32_t i = 0; i < list.count; ++i)
        if (list[i] == old)
        {
            // The new element takes over the old one's index. Characters that used the old element
            // are unlinked from it, not switched to the new one, so they have to be bound again.
            _OnDeleteElem(old);
            delete old;
            list[i] = e;
            break;
        }
    return rc;
}

int cCharSys::LoadDataFromStream(FILE* f, uint64_t size)
{
    for (;;)
    {
        const long pos = std::ftell(f);
        // Compares the absolute stream position with size, so size counts from the start of the
        // file. It is checked only between elements; one that starts before the end is read whole.
        if (pos < 0 || static_cast<uint64_t>(pos) >= size) break;
        const int rc = _LoadElem(f);
        // Nothing in the element header gives the body's length, so there is no way to skip to the
        // next element after an error. Elements loaded before it stay registered.
        if (rc < 0) return rc;
    }
    return CHR_OK;
}

int cCharSys::LoadDataFromFile(const char* path)
{
    if (!path || !charplat::FileExists(path)) return CHR_ERR_OPEN;
    FILE* f = std::fopen(path, "rb");
    if (!f) return CHR_ERR_OPEN;
    // Taken at position 0, so the bytes left equal the end position LoadDataFromStream compares
    // with.
    const uint64_t size = gCharBytesLeft(f);
    const int rc = LoadDataFromStream(f, size);
    std::fclose(f);
    return rc;
}

// Whether name ends in suffix, ignoring letter case.
static bool HasSuffix(const std::string& name, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    // The length test comes first, so the pointer never starts before the name.
    return name.size() >= n && strncasecmp(name.c_str() + name.size() - n, suffix, n) == 0;
}

int cCharSys::LoadDataFromDir(const char* dir)
{
    int result = CHR_OK;
    if (!dir) return CHR_ERR_OPEN;
    static const char* const patterns[4] = {"/*.ske", "/*.ska", "/*.ski", "\\*.skc"};
    static const char* const suffixes[4] = {".ske", ".ska", ".ski", ".skc"};
    // A file that fails does not stop the loop; result keeps the latest error and later successes
    // do not reset it. Loading a folder again replaces elements of the same kind and name, but
    // adds a further character for each .skc file.
    for (int pass = 0; pass < 4; ++pass)
    {
        const std::string pattern = std::string(dir) + patterns[pass];
        for (const charplat::sDirEntry& e : charplat::FindFiles(pattern.c_str()))
        {
            if (e.folder || !HasSuffix(e.name, suffixes[pass])) continue;
            if (pass < 3)
            {
                const std::string path = std::string(dir) + "/" + e.name;
                const int rc = LoadDataFromFile(path.c_str());
                if (rc < 0)
                {
                    Log("Character file <%s>: error %d", path.c_str(), rc);
                    result = rc;
                }
            }
            else
            {
                cSkCharacter* c = new (std::nothrow) cSkCharacter();
                if (!c)
                {
                    result = CHR_ERR_NO_MEMORY;
                    continue;
                }
                const int rc = c->Load((std::string(dir) + "/" + e.name).c_str());
                // AddSkElem runs only after a successful Load. In both failure cases the registry
                // has not taken the character, so it is deleted here.
                if (rc < 0 || AddSkElem(c) < 0)
                {
                    delete c;
                    if (rc < 0) result = rc;
                }
            }
        }
    }
    return result;
}
