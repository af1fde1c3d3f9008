// chargen: builds the game's avatars (skeleton, skins, animations, textures) into a character folder,
// then loads every file back through the character system and checks it.
//
//   chargen <out-dir>            write everything and check it
//   chargen --check <out-dir>    check an existing folder only
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Model.h"
#include "Textures.h"
#include "characters/CharSys.h"

using namespace chargen;

namespace
{

// Little-endian element writer.
struct Out
{
    // Elements are appended one after another, so one Out can hold several, as the animation and
    // skin files do; nothing reaches the disk before save.
    std::vector<unsigned char> b;
    // Copies the bytes in the order the machine holds them, which gives little-endian fields on a
    // little-endian host such as x86.
    void raw(const void* p, size_t n)
    {
        const unsigned char* c = static_cast<const unsigned char*>(p);
        b.insert(b.end(), c, c + n);
    }
    void u8(uint8_t v) { raw(&v, 1); }
    void u16(uint16_t v) { raw(&v, 2); }
    void u32(uint32_t v) { raw(&v, 4); }
    void f32(double v)
    {
        float f = static_cast<float>(v);
        raw(&f, 4);
    }
    // Element header: tag padded to 16 bytes, then the name.
    void header(const char* tag, const std::string& name)
    {
        // The file holds no terminator after the tag: Skeleton1.00 has 12 characters and gets 4
        // spaces, SkAnimation1.00 has 15 and gets 1. A tag must not exceed 16 characters.
        char t[16];
        std::memset(t, ' ', 16);
        std::memcpy(t, tag, std::strlen(tag));
        raw(t, 16);
        u16(static_cast<uint16_t>(name.size()));
        raw(name.data(), name.size());
    }
    bool save(const std::string& path) const
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
        // fclose stands first so that it runs even after a short write; it also flushes, so an
        // error at that point counts as a failure too.
        return std::fclose(f) == 0 && ok;
    }
};

// File rotation of a model rotation: the character system's matrices rotate row vectors by the
// conjugate, so the conjugate is what goes into the file.
void FileQuat(Out& o, const Q& q, bool rot_first)
{
    (void)rot_first;
    const Q c = q.conj();
    o.f32(c.x);
    o.f32(c.y);
    o.f32(c.z);
    o.f32(c.w);
}

// Writes the bone count, then per bone its position, rotation, parent and children. Apart from the
// conjugation in FileQuat, the values of BindWorld go out as they are, not made relative to the
// parent.
void WriteSkeleton(Out& o)
{
    const World w = BindWorld();
    o.header("Skeleton1.00", "hi_skeleton");
    o.u16(BONE_COUNT);
    for (int b = 0; b < BONE_COUNT; ++b)
    {
        o.f32(w.pos[b].x);
        o.f32(w.pos[b].y);
        o.f32(w.pos[b].z);
        FileQuat(o, w.rot[b], false);
        o.u16(kParent[b] < 0 ? 0xFFFF : static_cast<uint16_t>(kParent[b]));
        // kParent gives just the way up, so children are found by scanning all bones and come out
        // in ascending order. If bones 1 and 4 name bone 0 as parent, bone 0 gets the count 2 and
        // then 1, 4. A leaf gets the count 0.
        std::vector<uint16_t> kids;
        for (int c = 0; c < BONE_COUNT; ++c)
            if (kParent[c] == b) kids.push_back(static_cast<uint16_t>(c));
        o.u16(static_cast<uint16_t>(kids.size()));
        for (uint16_t k : kids)
            o.u16(k);
    }
}

// Appends one animation element. Keys are grouped by bone: with two bones and three frames, bone 0
// comes at frames 0, 1, 2, then bone 1 at frames 0, 1, 2. A key is seven floats, rotation before
// position, the reverse of the skeleton's order.
void WriteAnimation(Out& o, const Anim& a)
{
    o.header("SkAnimation1.00", a.name);
    o.f32(a.duration);
    o.u8(1);
    o.u16(BONE_COUNT);
    o.u16(static_cast<uint16_t>(a.frames.size()));
    // Track b drives bone b; Check reports an animation where this does not hold.
    for (int b = 0; b < BONE_COUNT; ++b)
        o.u16(static_cast<uint16_t>(b));
    // Solve handles all bones of a pose together, so the frames are solved once up front; inside
    // the bone loop the work would be repeated for every bone.
    std::vector<World> worlds;
    for (const Pose& p : a.frames)
        worlds.push_back(Solve(p));
    for (int b = 0; b < BONE_COUNT; ++b)
        for (const World& w : worlds)
        {
            FileQuat(o, w.rot[b], true);
            o.f32(w.pos[b].x);
            o.f32(w.pos[b].y);
            o.f32(w.pos[b].z);
        }
}

// Appends one skin element. Positions, normals and texture coordinates go out as separate blocks,
// which is why the vertices are walked several times; the two counts at the start give the block
// sizes.
void WriteSkin(Out& o, const Mesh& m)
{
    o.header("Skin1.00", m.name);
    o.u8(5); // normals and texture coordinates
    o.u32(static_cast<uint32_t>(m.verts.size()));
    o.u32(static_cast<uint32_t>(m.idx.size()));
    for (const Vert& v : m.verts)
    {
        o.f32(v.pos.x);
        o.f32(v.pos.y);
        o.f32(v.pos.z);
    }
    for (const Vert& v : m.verts)
    {
        o.f32(v.normal.x);
        o.f32(v.normal.y);
        o.f32(v.normal.z);
    }
    for (const Vert& v : m.verts)
    {
        o.f32(v.u);
        // For example, t = 0.25 is stored as -0.75 and reads back as 0.25.
        o.f32(v.t - 1.0); // the reader adds 1
    }
    for (uint32_t i : m.idx)
        o.u32(i);
    o.u16(static_cast<uint16_t>(m.texture.size()));
    o.raw(m.texture.data(), m.texture.size());
    // The link counts of all vertices come before any link. Two vertices with 2 and 1 links give
    // 2, 1, then two bones and two weights, then one bone and one weight.
    for (const Vert& v : m.verts)
        o.u16(static_cast<uint16_t>(v.links.size()));
    for (const Vert& v : m.verts)
    {
        // Dividing by the total lets a mesh give weights on any scale: 3 and 1 become 0.75 and
        // 0.25. The total must not be zero.
        double sum = 0;
        for (auto& l : v.links)
            sum += l.second;
        for (auto& l : v.links)
            o.u16(static_cast<uint16_t>(l.first));
        for (auto& l : v.links)
            o.f32(l.second / sum);
    }
}

int Fail(const char* what)
{
    std::fprintf(stderr, "chargen: %s\n", what);
    return 1;
}

// Loads the folder back and checks everything the game relies on; returns the number of problems.
int Check(const std::string& dir)
{
    int bad = 0;
    // Reports and counts a problem without stopping, so one run can list many of them.
    auto problem = [&](const std::string& s)
    {
        std::fprintf(stderr, "chargen check: %s\n", s.c_str());
        ++bad;
    };
    g_char_sys.Clear();
    const int rc = g_char_sys.LoadDataFromDir(dir.c_str());
    if (rc != 0) problem("LoadDataFromDir returned " + std::to_string(rc));
    if (g_char_sys.GetSkElemsNo(E_SK_SKELETON) != 1) problem("expected exactly one skeleton");
    // The u suffix makes the argument an exact match for the lookup by index; a plain 0 could
    // convert to the name pointer as well.
    cSkeleton* sk = static_cast<cSkeleton*>(g_char_sys.GetSkElem(E_SK_SKELETON, 0u));
    // The skin and animation checks read the bones through sk, so they cannot run without it. The
    // extra 1 keeps the result from being zero.
    if (!sk) return bad + 1;
    // Entries go with those of looped by index, and entry 1 is also the reference for the idle
    // pose, so a change of order must be made in both tables and there.
    static const char* const anims[15] = {"avatar_idle_01",
                                          "avatar_idle_02",
                                          "avatar_idle_03",
                                          "tembrio",
                                          "butterchurn",
                                          "raiseroof",
                                          "wave",
                                          "handslap",
                                          "sob",
                                          "annoyed",
                                          "headslap",
                                          "clap",
                                          "board2wheel",
                                          "idle_random_handonhand",
                                          "idle_random_movehand"};
    static const bool looped[15] = {true,  true,  true,  false, false, false, false, false,
                                    false, false, false, false, false, true,  true};
    // Counts of numbered styles per part and sex, as the game scans them.
    static const char* const words[6] = {"hair",       "body_head", "body_hands",
                                         "body_torso", "facehair",  "glasses"};
    for (int sex = 0; sex < 2; ++sex)
        for (int p = 0; p < 6; ++p)
        {
            // The prefix counts numbered styles together, such as hi_m_hair1 and hi_m_hair2. Parts
            // do not mix: hi_m_facehair does not begin with hi_m_hair.
            const std::string prefix = std::string(sex ? "hi_f_" : "hi_m_") + words[p];
            int count = 0;
            for (uint32_t i = 0; i < g_char_sys.GetSkElemsNo(E_SK_SKIN); ++i)
            {
                const char* n = g_char_sys.GetSkElem(E_SK_SKIN, i)->GetName();
                if (n && std::strncmp(n, prefix.c_str(), prefix.size()) == 0) ++count;
            }
            const bool numbered = (p == 0 || p == 4 || p == 5);
            if (numbered)
            {
                // Finding each number up to count proves there is no gap. With hair1, hair2 and
                // hair4 the count is 3 and the lookup of hair3 fails.
                for (int k = 1; k <= count; ++k)
                    if (!g_char_sys.GetSkElem(E_SK_SKIN, (prefix + std::to_string(k)).c_str()))
                        problem(prefix + " styles are not numbered 1.." + std::to_string(count));
                if (count > 19) problem(prefix + ": more than 19 styles");
                if (count == 0 && !(p == 4 && sex == 1)) problem(prefix + ": no styles");
                // Women get face-hair skin 0 whatever is installed, so none is shipped for them.
                if (count != 0 && p == 4 && sex == 1) problem(prefix + ": women have no face hair");
            }
            else if (count != 1)
            {
                problem(prefix + ": expected exactly one skin");
            }
        }
    // Skins: indices, bone links, weights, and the rest pose skinning to the input.
    cSkCharacter ch;
    ch.SetSkeleton(sk);
    for (uint32_t i = 0; i < g_char_sys.GetSkElemsNo(E_SK_SKIN); ++i)
    {
        cSkin* s = static_cast<cSkin*>(g_char_sys.GetSkElem(E_SK_SKIN, i));
        const std::string n = s->GetName() ? s->GetName() : "?";
        for (uint32_t v = 0; v < s->m_vertices_no; ++v)
        {
            double sum = 0;
            if (s->m_link_no[v] < 1 || s->m_link_no[v] > 4) problem(n + ": vertex link count out of 1..4");
            for (uint32_t l = 0; l < s->m_link_no[v]; ++l)
            {
                // Links of all vertices lie in flat arrays. A vertex with m_link_first 10 and 3
                // links owns entries 10, 11 and 12.
                const uint32_t k = s->m_link_first[v] + l;
                if (s->m_link_bone[k] >= sk->m_bones_no) problem(n + ": link bone out of range");
                sum += s->m_link_weight[k];
            }
            if (std::fabs(sum - 1) > 1e-4)
            {
                problem(n + ": weights do not sum to 1");
                break;
            }
        }
        if (s->m_indices_no % 3) problem(n + ": index count not a multiple of 3");
        // Whatever part the skin belongs to, it is tested in slot 0 with the other slots empty, so
        // that it is skinned alone.
        for (int slot = 0; slot < 6; ++slot)
            ch.m_parts[slot].skin = nullptr;
        ch.m_parts[0].skin = s;
        // Bone matrices of the rest pose: B^-1 B for every bone.
        for (uint32_t b = 0; b < sk->m_bones_no; ++b)
        {
            // This matrix is built from the bone's own rest position and rotation, so combined
            // with bind it should cancel out and leave the vertices in place. Entries have a
            // stride of two: bone 3 uses m_matrices[6].
            t_float4x4 m;
            gPosQuat2Matrix(sk->m_bones[b].pos, sk->m_bones[b].rot, m);
            cSkCharacter::_MakeBoneMat(ch.m_matrices[2 * b], sk->m_bones[b].bind, m);
        }
        ch._UpdateSkinning();
        double err = 0;
        for (uint32_t v = 0; v < s->m_vertices_no; ++v)
        {
            err = std::max(err, static_cast<double>(std::fabs(s->m_out_pos[v].x - s->m_pos[v].x)));
            err = std::max(err, static_cast<double>(std::fabs(s->m_out_pos[v].y - s->m_pos[v].y)));
            err = std::max(err, static_cast<double>(std::fabs(s->m_out_pos[v].z - s->m_pos[v].z)));
        }
        if (err > 1e-5) problem(n + ": rest pose does not skin to the input (" + std::to_string(err) + ")");
    }
    // Animations: all fifteen present, accepted, loops seamless, and each one starting and ending in
    // the idle pose (the first key of avatar_idle_02), since gestures and queued idles play once and
    // hold their last key until the fade back to idle.
    const cSkAnimation* idle = static_cast<cSkAnimation*>(g_char_sys.GetSkElem(E_SK_ANIMATION, anims[1]));
    // Largest difference of any key component between a key of a and idle's first key.
    auto off_idle = [&](const cSkAnimation* a, uint32_t frame)
    {
        // Rotations are compared by component, so a quaternion and its negative count as different
        // although they turn a bone alike.
        double d = 0;
        for (uint32_t t = 0; t < a->m_tracks_no && t < idle->m_tracks_no; ++t)
        {
            const sChBone& k = a->Key(t, frame);
            const sChBone& r = idle->Key(t, 0);
            const float c[7] = {k.pos.x - r.pos.x, k.pos.y - r.pos.y, k.pos.z - r.pos.z, k.rot.x - r.rot.x,
                                k.rot.y - r.rot.y, k.rot.z - r.rot.z, k.rot.w - r.rot.w};
            for (float x : c)
                d = std::max(d, static_cast<double>(std::fabs(x)));
        }
        return d;
    };
    for (int id = 0; id < 15; ++id)
    {
        cSkAnimation* a = static_cast<cSkAnimation*>(g_char_sys.GetSkElem(E_SK_ANIMATION, anims[id]));
        if (!a)
        {
            problem(std::string("missing animation ") + anims[id]);
            continue;
        }
        if (ch.PlayAnimation(a, looped[id] ? E_PLAY_LOOP : E_PLAY_ONCE, 0.0f, -1.0f) != 0)
            problem(std::string("animation refused: ") + anims[id]);
        // The negated comparison also catches a NaN duration. Leaving here when there are too few
        // frames matters, because the code below reads key m_frames_no - 1.
        if (!(a->m_duration > 0) || a->m_frames_no < 2 || a->m_tracks_no != sk->m_bones_no)
        {
            problem(std::string("animation shape: ") + anims[id]);
            continue;
        }
        for (uint32_t t = 0; t < a->m_tracks_no; ++t)
            if (a->m_bone_index[t] != t)
            {
                problem(std::string("track is not its bone: ") + anims[id]);
                break;
            }
        if (idle && idle->m_frames_no > 0 &&
            (off_idle(a, 0) > 1e-4 || off_idle(a, a->m_frames_no - 1u) > 1e-4))
            problem(std::string("does not start and end in the idle pose: ") + anims[id]);
        if (looped[id])
        {
            // After exactly one duration a loop must stand at its first key again, so this tests
            // the wrap in playback as well as the keys.
            ch.PlayAnimation(a, E_PLAY_LOOP, 0.0f, -1.0f);
            ch.ProcessAnimation(a->m_duration);
            for (uint32_t t = 0; t < a->m_tracks_no; ++t)
            {
                const sChBone& k0 = a->Key(t, 0);
                const sChBone& s = ch.m_states[a->m_bone_index[t]];
                if (std::fabs(s.pos.x - k0.pos.x) + std::fabs(s.pos.y - k0.pos.y) +
                        std::fabs(s.pos.z - k0.pos.z) >
                    1e-5)
                    problem(std::string("loop does not return to frame 0: ") + anims[id]);
                // Unlike the tolerance above, this wants the two keys equal bit for bit; even 0.0
                // against -0.0 fails. BuildAnimations therefore has to end a loop on the very
                // values it began with.
                const sChBone& kl = a->Key(t, a->m_frames_no - 1);
                if (std::memcmp(&kl, &k0, sizeof k0) != 0)
                    problem(std::string("loop's last key differs from its first: ") + anims[id]);
            }
        }
    }
    // Textures present.
    for (const TextureFile& t : AllTextures())
    {
        struct stat st;
        if (stat((dir + "/textures/" + t.file).c_str(), &st) != 0) problem("missing texture " + t.file);
    }
    return bad;
}

} // namespace

// Writes first and checks afterwards, so the files are judged by what the character system reads
// from disk, not by the data in memory. With --check the writing is skipped. The exit code is 0
// when Check finds no problem.
int main(int argc, char** argv)
{
    bool check_only = false;
    std::string dir;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--check") == 0)
            check_only = true;
        else
            dir = argv[i];
    }
    if (dir.empty()) return Fail("usage: chargen [--check] <out-dir>");
    if (!check_only)
    {
        // The results are ignored, since the folders may exist already; if one could not be made,
        // writing a file into it fails and is reported. mkdir creates one level, so the parent
        // must exist.
        mkdir(dir.c_str(), 0755);
        mkdir((dir + "/textures").c_str(), 0755);
        Out ske;
        WriteSkeleton(ske);
        if (!ske.save(dir + "/hi_skeleton.ske")) return Fail("cannot write the skeleton");
        Out ska;
        for (const Anim& a : BuildAnimations())
            WriteAnimation(ska, a);
        if (!ska.save(dir + "/hi_animations.ska")) return Fail("cannot write the animations");
        for (int sex = 0; sex < 2; ++sex)
        {
            Out ski;
            for (const Mesh& m : BuildSkins(sex))
                WriteSkin(ski, m);
            if (!ski.save(dir + (sex ? "/hi_female.ski" : "/hi_male.ski")))
                return Fail("cannot write the skins");
        }
        // The textures, and the start-up file group that labels them.
        std::string xml = "<!-- The start-up file entries of the avatar textures (made by chargen into "
                          "data/Characters/textures/):\n"
                          "     27 male and 23 female, read by the avatar skins and textures loader. -->\n"
                          "<group path=\"data/Characters/textures/\">\n";
        for (const TextureFile& t : AllTextures())
        {
            if (!PaintTexture(t, dir + "/textures/" + t.file)) return Fail("cannot write a texture");
            xml += "  <file label=\"" + t.label + "\" path=\"" + t.file + "\"/>\n";
        }
        xml += "</group>\n";
        FILE* f = std::fopen((dir + "/textures/textures_group.xml").c_str(), "w");
        if (!f) return Fail("cannot write the texture group");
        std::fputs(xml.c_str(), f);
        std::fclose(f);
    }
    const int bad = Check(dir);
    if (bad)
    {
        std::fprintf(stderr, "chargen: %d problem(s) in %s\n", bad, dir.c_str());
        return 1;
    }
    // These counts come from the elements Check left loaded, so Clear has to wait until they are
    // printed.
    std::printf("chargen: %s checked: %u skins, %u animations, 1 skeleton\n", dir.c_str(),
                g_char_sys.GetSkElemsNo(E_SK_SKIN), g_char_sys.GetSkElemsNo(E_SK_ANIMATION));
    g_char_sys.Clear();
    return 0;
}
