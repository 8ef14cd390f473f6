// Without libFuzzer (the ordinary build) a fuzz target replays its stored corpus: every file of the
// folders given, once. A fault the target checks for aborts; the sanitizer build sees the rest.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

int main(int argc, char **argv)
{
    std::vector<std::filesystem::path> arquivos;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path caminho(argv[i]);
        if (std::filesystem::is_directory(caminho)) {
            for (const auto &entrada : std::filesystem::directory_iterator(caminho))
                if (entrada.is_regular_file())
                    arquivos.push_back(entrada.path());
        } else {
            arquivos.push_back(caminho);
        }
    }
    std::sort(arquivos.begin(), arquivos.end());
    for (const auto &arquivo : arquivos) {
        std::ifstream in(arquivo, std::ios::binary);
        const std::vector<uint8_t> dados{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(dados.data(), dados.size());
    }
    std::printf("%zu inputs replayed\n", arquivos.size());
    return arquivos.empty() ? 1 : 0;
}
