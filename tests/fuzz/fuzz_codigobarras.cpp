// The label recogniser on any read a scanner or a keyboard can produce: it never fails, the
// cuts it makes stay inside the read, and a format it names agrees with the fields it cuts.
#include "entrada.h"
#include "traceability/codigobarras.h"

#include <algorithm>

using namespace rastreio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    LayoutCaixa layout;
    layout.encontrado = e.byte() & 1;
    layout.posicao = e.inteiro(-2, 40);
    layout.qtdDigitos = e.inteiro(-2, 20);
    layout.qtdDigitosFabrica = e.inteiro(-2, 6);
    const bool imprimeEmpresa = e.byte() & 1;
    const bool modoLeitor = e.byte() & 1;
    const QByteArray bruto = e.resto();
    const QString leitura = QString::fromUtf8(bruto);
    const QString aparada = leitura.trimmed();

    const FormatoEtiqueta formato = classificarLeitura(leitura);
    EXIGIR((formato == FormatoEtiqueta::Vazia) == aparada.isEmpty());

    EXIGIR(idGancheira(leitura).size() <= 15);
    EXIGIR(idPallet(leitura).size() <= std::max<qsizetype>(0, aparada.size() - 1));

    const EtiquetaQuarteio q = decomporQuarteio(leitura);
    if (formato == FormatoEtiqueta::Quarteio) {
        EXIGIR(q.valida);
        EXIGIR(q.normalizada.size() == 16 && q.registroAbate.size() == 13);
        EXIGIR(q.lado != QLatin1Char('A') && q.lado != QLatin1Char('B'));
        EXIGIR(decomporQuarteio(q.normalizada).normalizada == q.normalizada); // normalising is stable
    }
    EXIGIR(normalizarLadoQuarteio(leitura).size() == leitura.size());

    const int tipo = tipoPecaDaLeitura(leitura, modoLeitor);
    EXIGIR(tipo >= 0 && tipo <= 9);
    if (!modoLeitor)
        EXIGIR(tipo == 0);

    const QString numero = cortarNumeroCaixa(leitura, layout, imprimeEmpresa);
    EXIGIR(numero.size() <= aparada.size());
    if (!layout.encontrado)
        EXIGIR(numero.isEmpty());
    (void)tamanhoEsperadoNumeroCaixa(layout, imprimeEmpresa);
    return 0;
}
