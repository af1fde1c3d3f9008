// qx_modelkit: builds model archives from text descriptions and dumps archives for review.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModelKit.h"

namespace
{

// Whole file as bytes; false when it cannot be read.
bool Slurp(const std::string& path, std::string& out)
{
    // Binary mode keeps archive bytes exact, since text mode on Windows would translate line ends.
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    // An empty file leaves the stream empty, so the caller gets an empty string and true.
    s << f.rdbuf();
    out = s.str();
    return true;
}

// Prints the usage; exit status 2.
int Usage()
{
    fprintf(stderr, "usage: qx_modelkit build <out.dma> <source.qxm>...\n"
                    "       qx_modelkit dump [-v] <archive.dma>\n"
                    "       qx_modelkit check <archive.dma>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Guarantees that argv[2] exists, which both branches below rely on.
    if (argc < 3) return Usage();
    std::string cmd = argv[1];
    std::string err;
    if (cmd == "build")
    {
        if (argc < 4) return Usage();
        std::vector<modelkit::Model> all;
        // Sources are parsed one by one and their models joined in command-line order. The first
        // failure returns before WriteFile is reached, so a bad source leaves an existing output
        // file as it was.
        for (int i = 3; i < argc; ++i)
        {
            std::string src;
            if (!Slurp(argv[i], src))
            {
                fprintf(stderr, "qx_modelkit: cannot read %s\n", argv[i]);
                return 1;
            }
            std::vector<modelkit::Model> models;
            if (!modelkit::Parse(src, models, err))
            {
                fprintf(stderr, "%s: %s\n", argv[i], err.c_str());
                return 1;
            }
            all.insert(all.end(), models.begin(), models.end());
        }
        if (!modelkit::WriteFile(all, argv[2], err))
        {
            fprintf(stderr, "qx_modelkit: %s\n", err.c_str());
            return 1;
        }
        return 0;
    }
    if (cmd == "dump" || cmd == "check")
    {
        bool verbose = false;
        // Index of the archive argument. With "dump -v x.dma" argc is 4 and it moves from 2 to 3;
        // with "dump -v" alone it reaches argc, 3, and the usage is printed.
        int a = 2;
        if (std::string(argv[a]) == "-v")
        {
            verbose = true;
            ++a;
        }
        if (a >= argc) return Usage();
        std::string data;
        if (!Slurp(argv[a], data))
        {
            fprintf(stderr, "qx_modelkit: cannot read %s\n", argv[a]);
            return 1;
        }
        std::string out;
        // Runs for check too, where a listing error already fails the command and the text itself
        // is dropped.
        if (!modelkit::Dump((const uint8_t*)data.data(), data.size(), out, err, verbose))
        {
            fprintf(stderr, "%s: %s\n", argv[a], err.c_str());
            return 1;
        }
        if (cmd == "check")
        {
            std::vector<modelkit::Model> models;
            // Validate runs only on models that Read has filled, and err holds the message of
            // whichever call failed.
            if (!modelkit::Read((const uint8_t*)data.data(), data.size(), models, err) ||
                !modelkit::Validate(models, err))
            {
                fprintf(stderr, "%s: %s\n", argv[a], err.c_str());
                return 1;
            }
            return 0;
        }
        fputs(out.c_str(), stdout);
        return 0;
    }
    return Usage();
}
