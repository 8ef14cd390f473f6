// The packet cutter on any byte stream: the packets are the same however the stream is split
// into reads, and each has the shape its mode promises.
#include "devices/pacotedados.h"
#include "entrada.h"

namespace {

bool soQuebras(const QByteArray &linha)
{
    for (const char c : linha)
        if (c != '\r' && c != '\n')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    const int modo = e.inteiro(0, 3); // 0 start and stop, 1 stop only, 2 start only, 3 lines
    const QByteArray inicio = modo == 0 || modo == 2 ? e.bytes(1, 3) : QByteArray();
    const QByteArray fim = modo == 0 || modo == 1 ? e.bytes(1, 3) : QByteArray();
    uint32_t semente = e.byte() | 1u;
    const QByteArray fluxo = e.resto();

    CortadorPacotes deUmaVez(inicio, fim, modo == 3);
    const QList<QByteArray> pacotes = deUmaVez.alimentar(fluxo);

    // The same stream in reads of 1 to 16 bytes.
    CortadorPacotes emPedacos(inicio, fim, modo == 3);
    QList<QByteArray> pedacos;
    for (qsizetype i = 0; i < fluxo.size();) {
        semente = semente * 1103515245u + 12345u;
        const qsizetype n = std::min<qsizetype>(1 + (semente >> 16) % 16, fluxo.size() - i);
        pedacos += emPedacos.alimentar(fluxo.sliced(i, n));
        i += n;
    }
    EXIGIR(pedacos == pacotes);
    EXIGIR(emPedacos.pendente() == deUmaVez.pendente());
    EXIGIR(deUmaVez.pendente() <= fluxo.size());

    for (const QByteArray &p : pacotes) {
        switch (modo) {
        case 0:
            EXIGIR(p.startsWith(inicio) && p.endsWith(fim) && p.size() >= inicio.size() + fim.size());
            break;
        case 1:
            EXIGIR(p.endsWith(fim));
            break;
        case 2:
            EXIGIR(p.startsWith(inicio));
            break;
        default:
            EXIGIR(!p.isEmpty() && (p.endsWith('\r') || p.endsWith('\n')) && !soQuebras(p));
            EXIGIR(p.count('\r') + p.count('\n') == 1);
            break;
        }
    }
    return 0;
}
