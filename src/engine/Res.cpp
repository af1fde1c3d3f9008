// Resource cache and texture loading (PNG through libpng, JPEG through libjpeg, over the file system).
#include "engine/Res.h"

#include <GL/gl.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>
#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <png.h>

#include "engine/FileSys.h"
#include "engine/GuiLog.h"

Resource RES;

// Set once the global cache is destroyed at exit: later frees from other globals are ignored.
static bool g_res_gone = false;

namespace
{

// Heap copy of s (new[]).
char* Dup(const char* s)
{
    size_t n = strlen(s);
    char* r = new char[n + 1];
    memcpy(r, s, n + 1);
    return r;
}

// Smallest power of two not below v, or 0 when it would exceed limit.
unsigned PadSide(unsigned v, unsigned limit)
{
    unsigned p = 1;
    while (p < v)
    {
        if (p > limit / 2) return 0;
        p <<= 1;
    }
    return p <= limit ? p : 0;
}

// Repeats the last image pixel of each row to the right and the last row downwards.
void ReplicateEdges(tex2D* t)
{
    size_t bpp = t->bpp, gw = t->width;
    size_t iw = t->image_width, ih = t->image_height;
    for (size_t r = 0; r < ih; ++r)
    {
        unsigned char* row = t->pixels + r * gw * bpp;
        for (size_t c = iw; c < gw; ++c)
            memcpy(row + c * bpp, row + (iw - 1) * bpp, bpp);
    }
    const unsigned char* last = t->pixels + (ih - 1) * gw * bpp;
    for (size_t r = ih; r < t->height; ++r)
        memcpy(t->pixels + r * gw * bpp, last, gw * bpp);
}

// Sets the padded sizes and allocates the pixel buffer; false when the image is too large.
bool Allocate(tex2D* t, unsigned w, unsigned h, unsigned bpp, unsigned limit)
{
    if (w == 0 || h == 0) return false;
    unsigned gw = PadSide(w, limit), gh = PadSide(h, limit);
    if (!gw || !gh) return false;
    t->image_width = w;
    t->image_height = h;
    t->width = gw;
    t->height = gh;
    t->bpp = bpp;
    t->format = bpp == 4 ? GL_RGBA : GL_RGB;
    t->s = (float)w / (float)gw;
    t->t = (float)h / (float)gh;
    t->pixels = new unsigned char[(size_t)gw * gh * bpp];
    return true;
}

// Why the last texture decode failed, when the image's own header gave a reason.
char g_texture_reason[160] = "";
// Labels of broken textures already logged: the log names each once, however often it is asked for.
std::set<std::string> g_logged_textures;

// Keeps the first reason a decode gives for failing (a PNG's reason outlives the JPEG try after it).
void FirstReason(const char* format, const char* detail)
{
    if (!g_texture_reason[0]) snprintf(g_texture_reason, sizeof g_texture_reason, format, detail);
}

// libpng error handler: notes libpng's reason and jumps back to the reader.
void PngError(png_structp png, png_const_charp message)
{
    FirstReason("the PNG image is damaged (%s)", message ? message : "");
    png_longjmp(png, 1);
}
// libpng warnings are dropped.
void PngWarning(png_structp, png_const_charp) {}

// libpng read callback over the current handle; a short read is an error.
void PngRead(png_structp png, png_bytep buffer, size_t n)
{
    PNG_ReadFunction(png, buffer, n);
}

// libjpeg error manager that jumps back to the reader instead of ending the program.
struct JpegError
{
    jpeg_error_mgr mgr; // libjpeg's part
    jmp_buf jump;       // where to return on error
};

// Notes libjpeg's reason and jumps back to the reader; other messages are dropped.
void JpegErrorExit(j_common_ptr cinfo)
{
    if (cinfo->err->msg_code == JERR_NO_SOI)
    {
        FirstReason("%sthe file is neither a PNG nor a JPEG image", "");
    }
    else
    {
        char text[JMSG_LENGTH_MAX] = "";
        cinfo->err->format_message(cinfo, text);
        FirstReason("the JPEG image is damaged (%s)", text);
    }
    longjmp(((JpegError*)cinfo->err)->jump, 1);
}
void JpegMessage(j_common_ptr) {}

// libjpeg data source reading 4096-byte blocks through the file system.
struct JpegSource
{
    jpeg_source_mgr mgr; // libjpeg's part
    FileHandle* handle;  // the file
    JOCTET buffer[4096]; // current block
    bool ran_out;        // the file ended before the image did
};

// libjpeg source callbacks: start, refill, skip and end.
void JpegInit(j_decompress_ptr) {}
boolean JpegFill(j_decompress_ptr cinfo)
{
    JpegSource* src = (JpegSource*)cinfo->src;
    unsigned long n = JPEG_ReadFunction(src->buffer, sizeof src->buffer, src->handle);
    if (n == 0)
    {
        // Input ran out: a fake end-of-image marker ends the decoder cleanly, and the image is
        // refused afterwards as cut short.
        src->ran_out = true;
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->mgr.next_input_byte = src->buffer;
    src->mgr.bytes_in_buffer = n;
    return TRUE;
}
void JpegSkip(j_decompress_ptr cinfo, long n)
{
    JpegSource* src = (JpegSource*)cinfo->src;
    while (n > 0)
    {
        if ((long)src->mgr.bytes_in_buffer >= n)
        {
            src->mgr.next_input_byte += n;
            src->mgr.bytes_in_buffer -= (size_t)n;
            return;
        }
        n -= (long)src->mgr.bytes_in_buffer;
        JpegFill(cinfo);
    }
}
void JpegTerm(j_decompress_ptr) {}

// Set when the last OpenLabel found no file, so a missing texture is not looked for twice.
bool g_missing = false;
// Notes a reason for the texture decode that is failing.
void TextureReason(const char* what, unsigned w, unsigned h, unsigned limit)
{
    if (!g_texture_reason[0])
        snprintf(g_texture_reason, sizeof g_texture_reason,
                 "%s of %u x %u pixels is larger than %u on a side", what, w, h, limit);
}

// Opens label's file; null (with the file system's text) when it is nowhere.
FileHandle* OpenLabel(const char* label, char* error, size_t cap)
{
    unsigned long id = FILESYS.GetFileId(label);
    FileHandle* h = FILESYS.Open(id);
    g_missing = !h->file && !h->id;
    if (g_missing)
    {
        snprintf(error, cap, "%s", FILESYS.GetError());
        FILESYS.Close(h);
        return nullptr;
    }
    return h;
}

// A PNG held in memory, read by libpng through its io pointer.
struct PngMemory
{
    const unsigned char* data; // the file's bytes
    size_t size;               // how many
    size_t pos;                // read position
};

void PngMemoryRead(png_structp png, png_bytep out, size_t n)
{
    auto* m = (PngMemory*)png_get_io_ptr(png);
    if (n > m->size - m->pos) png_error(png, "short read");
    memcpy(out, m->data + m->pos, n);
    m->pos += n;
}

// libpng error handler of the decodes made on worker threads: no shared reason is written.
void PngQuietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Decodes an 8-bit RGB or RGBA PNG held in memory into a new, unlinked texture with its padded pixel
// buffer; null for anything else. Touches nothing shared (no file system, no GL, no reason text), so
// several run at once; limit is the largest texture side.
tex2D* DecodePngMemory(const char* label, const unsigned char* data, size_t size, unsigned limit)
{
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngQuietError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        if (png) png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    PngMemory mem{data, size, 8};
    tex2D* volatile t = new tex2D(label);
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        delete[] rows;
        delete t;
        return nullptr;
    }
    png_set_read_fn(png, &mem, PngMemoryRead);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 w = 0, hh = 0;
    int depth = 0, ctype = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &hh, &depth, &ctype, &interlace, nullptr, nullptr);
    unsigned bpp = ctype == PNG_COLOR_TYPE_RGB ? 3 : ctype == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 0;
    if (depth != 8 || bpp == 0 || !PadSide(w, limit) || !PadSide(hh, limit)) png_longjmp(png, 1);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != (size_t)w * bpp) png_longjmp(png, 1);
    if (!Allocate(t, w, hh, bpp, limit)) png_longjmp(png, 1);
    rows = new png_bytep[hh];
    for (png_uint_32 r = 0; r < hh; ++r)
        rows[r] = t->pixels + (size_t)r * t->width * bpp;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    delete[] rows;
    ReplicateEdges(t);
    return t;
}

} // namespace

anim_clock ANIM_CLOCK = {0, 1.0f / 35.0f, 1.0f / 35.0f};

unsigned MaxTextureSide()
{
    GLint v = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
    if (v <= 0 || v > RES_MAX_TEXTURE_SIDE) v = RES_MAX_TEXTURE_SIDE;
    return (unsigned)v;
}

void PNG_ReadFunction(void* png, unsigned char* buffer, size_t n)
{
    if (FILESYS.Read(buffer, (unsigned long)n, nullptr) != n) png_error((png_structp)png, "short read");
}

unsigned long JPEG_ReadFunction(void* buffer, unsigned long n, void* handle)
{
    return FILESYS.Read(buffer, n, (FileHandle*)handle);
}

resnode::resnode(unsigned t, const char* n)
    : type(t), name(Dup(n ? n : "")), refs(1), next(nullptr), prev(nullptr)
{
}
resnode::~resnode()
{
    delete[] name;
}

tex2D::tex2D(const char* n)
    : resnode(RES_TEXTURE, n), id(0), width(0), height(0), s(1), t(1), format(GL_RGBA), bpp(4),
      pixels(nullptr), image_width(0), image_height(0)
{
}
tex2D::~tex2D()
{
    if (id)
    {
        GLuint i = id;
        glDeleteTextures(1, &i);
    }
    delete[] pixels;
}

Resource::Resource() : ready(false)
{
    for (int i = 0; i < RES_TYPES; ++i)
        head[i] = tail[i] = nullptr;
    error[0] = 0;
}

Resource::~Resource()
{
    Release();
    if (this == &RES) g_res_gone = true;
}

bool Resource::Init()
{
    ready = true;
    dma_path.clear();
    dma_bytes.clear();
    return true;
}

void Resource::Link(resnode* r)
{
    r->prev = tail[r->type];
    r->next = nullptr;
    if (tail[r->type])
        tail[r->type]->next = r;
    else
        head[r->type] = r;
    tail[r->type] = r;
    r->refs = 1;
}

void Resource::Unlink(resnode* r)
{
    if (r->prev)
        r->prev->next = r->next;
    else if (head[r->type] == r)
        head[r->type] = r->next;
    if (r->next)
        r->next->prev = r->prev;
    else if (tail[r->type] == r)
        tail[r->type] = r->prev;
    r->next = r->prev = nullptr;
}

resnode* Resource::New(const char* name, unsigned type)
{
    resnode* r = nullptr;
    if (type == RES_TEXTURE)
        r = new tex2D(name);
    else if (type == RES_MODEL)
        r = new model3D(name);
    else
    {
        snprintf(error, sizeof error, "Invalid resource (%s) type <%i>.", name ? name : "", (int)type);
        return nullptr;
    }
    Link(r);
    return r;
}

resnode* Resource::Find(const char* name, unsigned type)
{
    if (!name || type >= RES_TYPES) return nullptr;
    for (resnode* r = head[type]; r; r = r->next)
        if (strcmp(r->name, name) == 0) return r;
    return nullptr;
}

void Resource::Free(resnode* r)
{
    if (!r || (this == &RES && g_res_gone)) return;
    if (r->refs > 0) --r->refs;
    if (r->refs == 0) Delete(r);
}

void Resource::Delete(resnode* r)
{
    if (!r || (r->type != RES_TEXTURE && r->type != RES_MODEL)) return;
    Unlink(r);
    delete r;
}

void Resource::Release()
{
    for (int i = 0; i < RES_TYPES; ++i)
    {
        while (head[i])
            Delete(head[i]);
        head[i] = tail[i] = nullptr;
    }
    ready = false;
    for (auto& a : ahead)
        delete a.second;
    ahead.clear();
    dma_path.clear();
    dma_bytes.clear();
    dma_bytes.shrink_to_fit();
}

resnode* Resource::Load(const char* name, unsigned type, void* sub)
{
    if (!name) return nullptr;
    if (type != RES_TEXTURE && type != RES_MODEL)
    {
        snprintf(error, sizeof error, "Invalid resource (%s) type <%i>.", name, (int)type);
        return nullptr;
    }
    char key[1024];
    int kn = sub ? snprintf(key, sizeof key, "%s|%s", name, (const char*)sub)
                 : snprintf(key, sizeof key, "%s", name);
    if (kn < 0 || (size_t)kn >= sizeof key)
    {
        snprintf(error, sizeof error, "Invalid resource (%.900s) type <%i>.", name, (int)type);
        return nullptr;
    }
    if (resnode* r = Find(key, type))
    {
        ++r->refs;
        return r;
    }
    if (type == RES_TEXTURE)
    {
        // Decoded ahead: only the upload is left.
        auto ahead_it = ahead.find(name);
        if (ahead_it != ahead.end())
        {
            tex2D* t = ahead_it->second;
            ahead.erase(ahead_it);
            Link(t);
            Upload(t);
            return t;
        }
        g_texture_reason[0] = 0;
        tex2D* t = ReadPNG(name);
        if (!t && !g_missing) t = ReadJPG(name);
        if (!t)
        {
            // A file that is there but cannot be drawn is a damaged data file: the log says which.
            if (!g_missing && g_logged_textures.insert(name).second)
            {
                const char* path = FILESYS.GetPath(FILESYS.GetFileId(name));
                EngineLogf("The texture <%s> (%s) is not drawn: %s.", name, path ? path : "",
                           g_texture_reason[0] ? g_texture_reason
                                               : "the file is not a whole 8-bit RGB or RGBA PNG, nor a whole "
                                                 "3-component JPEG");
            }
            snprintf(error, sizeof error, "<%s> texture not loaded.", name);
            return nullptr;
        }
        Upload(t);
        return t;
    }
    const char* model = sub ? (const char*)sub : "";
    model3D* m = LoadDMA(name, model);
    if (!m)
    {
        snprintf(error, sizeof error, "<%s|%s> model not loaded.", name, model);
        return nullptr;
    }
    return m;
}

void Resource::Upload(tex2D* t)
{
    if (!t || !t->pixels) return;
    GLuint id = 0;
    glGenTextures(1, &id);
    t->id = id;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, (GLsizei)t->width, (GLsizei)t->height, 0, t->format,
                 GL_UNSIGNED_BYTE, t->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    delete[] t->pixels;
    t->pixels = nullptr;
}

void Resource::DecodeTexturesAhead(const std::vector<const char*>& labels)
{
    // The files are read here, on the calling thread (the file system is not shared between
    // threads); only the decoding runs on the workers.
    struct Job
    {
        std::string label;
        char* bytes;
        long size;
        tex2D* texture;
    };
    std::vector<Job> jobs;
    for (const char* l : labels)
    {
        if (!l || Find(l, RES_TEXTURE) || ahead.count(l)) continue;
        bool twice = false;
        for (const Job& j : jobs)
            twice = twice || j.label == l;
        const unsigned long id = twice ? 0 : FILESYS.GetFileId(l);
        long n = 0;
        char* b = id ? FILESYS.Load((int)id, nullptr, &n) : nullptr;
        if (b) jobs.push_back({l, b, n, nullptr});
    }
    const unsigned limit = MaxTextureSide();
    std::atomic<size_t> next{0};
    auto work = [&jobs, &next, limit]
    {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
            jobs[i].texture = DecodePngMemory(jobs[i].label.c_str(), (const unsigned char*)jobs[i].bytes,
                                              (size_t)jobs[i].size, limit);
    };
    std::vector<std::thread> workers;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    try
    {
        for (size_t i = 1; i < std::min(jobs.size(), cores); ++i)
            workers.emplace_back(work);
    }
    catch (const std::exception&)
    {
        // No more threads: the ones there are (and this one) take the rest.
    }
    work();
    for (std::thread& w : workers)
        w.join();
    // What did not decode is left to the ordinary load, which logs why.
    for (Job& j : jobs)
    {
        delete[] j.bytes;
        if (j.texture) ahead[j.label] = j.texture;
    }
}

tex2D* Resource::ReadPNG(const char* label)
{
    FileHandle* h = OpenLabel(label, error, sizeof error);
    if (!h) return nullptr;
    unsigned char sig[8];
    if (FILESYS.Read(sig, 8, h) != 8 || png_sig_cmp(sig, 0, 8) != 0)
    {
        FILESYS.Close(h);
        return nullptr;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        if (png) png_destroy_read_struct(&png, nullptr, nullptr);
        FILESYS.Close(h);
        return nullptr;
    }
    // The texture is kept apart until it is complete, so a failure leaves nothing in the cache.
    tex2D* volatile t = new tex2D(label);
    png_bytep* volatile rows = nullptr;
    FileHandle* volatile fh = h;
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        delete[] rows;
        delete t;
        FILESYS.Close(fh);
        return nullptr;
    }
    // The callback reads on the current handle.
    FILESYS.current = h;
    png_set_read_fn(png, nullptr, PngRead);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 w = 0, hh = 0;
    int depth = 0, ctype = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &hh, &depth, &ctype, &interlace, nullptr, nullptr);
    unsigned bpp = ctype == PNG_COLOR_TYPE_RGB ? 3 : ctype == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 0;
    if (depth != 8 || bpp == 0)
    {
        FirstReason("%sthe PNG image is not 8-bit RGB or RGBA", "");
        png_longjmp(png, 1);
    }
    // Sizes beyond the largest texture are refused from the header, before libpng sizes its row
    // buffers for them.
    {
        unsigned limit = MaxTextureSide();
        if (!PadSide(w, limit) || !PadSide(hh, limit))
        {
            TextureReason("the PNG image", w, hh, limit);
            png_longjmp(png, 1);
        }
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != (size_t)w * bpp) png_longjmp(png, 1);
    if (!Allocate(t, w, hh, bpp, MaxTextureSide())) png_longjmp(png, 1);
    rows = new png_bytep[hh];
    for (png_uint_32 r = 0; r < hh; ++r)
        rows[r] = t->pixels + (size_t)r * t->width * bpp;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    delete[] rows;
    FILESYS.Close(h);
    ReplicateEdges(t);
    Link(t);
    return t;
}

tex2D* Resource::ReadJPG(const char* label)
{
    FileHandle* h = OpenLabel(label, error, sizeof error);
    if (!h) return nullptr;
    jpeg_decompress_struct cinfo;
    JpegError jerr;
    JpegSource* src = new JpegSource;
    tex2D* volatile t = new tex2D(label);
    cinfo.err = jpeg_std_error(&jerr.mgr);
    jerr.mgr.error_exit = JpegErrorExit;
    jerr.mgr.output_message = JpegMessage;
    if (setjmp(jerr.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        delete src;
        delete t;
        FILESYS.Close(h);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    src->handle = h;
    src->ran_out = false;
    src->mgr.init_source = JpegInit;
    src->mgr.fill_input_buffer = JpegFill;
    src->mgr.skip_input_data = JpegSkip;
    src->mgr.resync_to_restart = jpeg_resync_to_restart;
    src->mgr.term_source = JpegTerm;
    src->mgr.bytes_in_buffer = 0;
    src->mgr.next_input_byte = nullptr;
    cinfo.src = &src->mgr;
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) longjmp(jerr.jump, 1);
    if (cinfo.num_components != 3)
    {
        FirstReason("%sthe JPEG image does not have three colour components", "");
        longjmp(jerr.jump, 1);
    }
    // Sizes beyond the largest texture are refused before the decoder allocates anything for them
    // (a progressive image would otherwise get buffers for its whole claimed size).
    {
        unsigned limit = MaxTextureSide();
        if (!PadSide(cinfo.image_width, limit) || !PadSide(cinfo.image_height, limit))
        {
            TextureReason("the JPEG image", cinfo.image_width, cinfo.image_height, limit);
            longjmp(jerr.jump, 1);
        }
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3 ||
        !Allocate(t, cinfo.output_width, cinfo.output_height, 3, MaxTextureSide()))
        longjmp(jerr.jump, 1);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW row = t->pixels + (size_t)cinfo.output_scanline * t->width * 3;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) longjmp(jerr.jump, 1);
    }
    jpeg_finish_decompress(&cinfo);
    if (src->ran_out)
    {
        FirstReason("%sthe JPEG image is cut short", "");
        longjmp(jerr.jump, 1);
    }
    jpeg_destroy_decompress(&cinfo);
    delete src;
    FILESYS.Close(h);
    ReplicateEdges(t);
    Link(t);
    return t;
}
