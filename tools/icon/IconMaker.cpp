// strikeline-icon: writes the game's icon as PNG files, one per size, for the desktop's icon theme.
// Usage: strikeline-icon FOLDER SIZE...   (writes FOLDER/SIZE.png for each SIZE)

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <stb_image_write.h>

#include "IconPainter.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: strikeline-icon FOLDER SIZE...\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 4096) {
            std::cerr << "strikeline-icon: " << argv[i] << " is not a size from 1 to 4096\n";
            return 2;
        }
        const std::string file = (folder / (std::to_string(size) + ".png")).string();
        if (!stbi_write_png(file.c_str(), size, size, 4, sl::tools::paintIcon(size).data(), size * 4)) {
            std::cerr << "strikeline-icon: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
