#include "platform/command_line.h"
#include "prismut/cli/command_line.h"
#include "prismut/window_main.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

namespace {

// The window's module, found from the executable alone, never from the environment or the
// command line: beside it in the build folder, else in the installation's library folder.
int openWindow(int argc, char* argv[], const std::optional<QString>& document) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    void* module = nullptr;
    // Without its own folder, no name is tried: a bare or relative one would be searched for in
    // the library path or the current folder. The first module there is the one opened: one that
    // fails to load says why, rather than the next place saying it has none.
    if (folder.is_absolute())
        for (const std::filesystem::path& place : {folder, folder / PRISMUT_MODULE_FROM_BINDIR}) {
            const std::filesystem::path file = place / PRISMUT_WINDOW_MODULE;
            const bool last = place != folder;
            if (!last && !std::filesystem::exists(file, error)) continue;
            module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            break;
        }
    const auto windowMain =
        module ? reinterpret_cast<decltype(&prismutWindowMain)>(dlsym(module, Window_Main_Symbol))
               : nullptr;
    if (!windowMain) {
        const char* why = module || folder.is_absolute() ? dlerror() : "/proc/self/exe illisible";
        std::fprintf(stderr, "prismut : la fenêtre ne peut pas s'ouvrir : %s\n", why);
        return 1;
    }
    return windowMain(argc, argv, document ? &*document : nullptr);
}

} // namespace

int main(int argc, char* argv[]) {
    // With a command, no window: the command line runs without a display, and without the
    // window's libraries. A document named alone opens in the window, as the desktop's "open
    // with" does.
    const std::optional<QString> document =
        platform::cli::documentArgument(prism::cli::programCommands(), argc, argv);
    if (argc > 1 && !document) return prism::cli::runCommandLine(argc, argv);
    return openWindow(argc, argv, document);
}
