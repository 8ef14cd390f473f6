/*
 * Sorts the text of a scan into a label format by its leading characters and cuts the identifiers
 * out of it. classificarLeitura picks the format, and the function for that format then takes its
 * part of the text, trimming the read for itself. Layout positions count from 1, while direct
 * indexing counts from 0.
 */
#include "traceability/codigobarras.h"

namespace rastreio {

namespace {

constexpr int kTamanhoQuarteio = 16;

// 1-based substring that never reaches outside the text.
QString trecho(const QString &texto, int posicao, int quantidade)
{
    if (posicao < 1 || quantidade <= 0 || posicao > texto.size())
        return {};
    // mid stops at the end of the text: position 4 with 5 characters of "ABCDEF" gives "DEF".
    return texto.mid(posicao - 1, quantidade);
}

} // namespace

FormatoEtiqueta classificarLeitura(const QString &leitura)
{
    const QString t = leitura.trimmed();
    if (t.isEmpty())
        return FormatoEtiqueta::Vazia;
    if (t.startsWith(u'G'))
        return FormatoEtiqueta::Gancheira;
    if (t.startsWith(u'P'))
        return FormatoEtiqueta::Pallet;
    // Must come before the quartering test: a 16-character read beginning with "RP" is a reception
    // key.
    if (t.startsWith(QLatin1String("OP")) || t.startsWith(QLatin1String("RP")))
        return FormatoEtiqueta::AgrupadaPorLote;
    if (t.startsWith(u'R') && t.size() == kTamanhoQuarteio)
        return FormatoEtiqueta::Quarteio;
    return FormatoEtiqueta::Caixa;
}

QString idGancheira(const QString &leitura)
{
    return trecho(leitura.trimmed(), 2, 15).trimmed();
}

QString idPallet(const QString &leitura)
{
    const QString t = leitura.trimmed();
    return t.size() > 1 ? t.mid(1) : QString();
}

QString normalizarLadoQuarteio(const QString &leitura)
{
    QString t = leitura;
    // Index 14 is position 15. Nothing is trimmed here, so a leading blank would shift the side
    // character.
    if (t.size() >= 15) {
        if (t[14] == u'A')
            t[14] = u'1';
        else if (t[14] == u'B')
            t[14] = u'2';
    }
    return t;
}

EtiquetaQuarteio decomporQuarteio(const QString &leitura)
{
    EtiquetaQuarteio e;
    const QString t = leitura.trimmed();
    if (!t.startsWith(u'R') || t.size() != kTamanhoQuarteio)
        return e;
    e.valida = true;
    e.normalizada = normalizarLadoQuarteio(t);
    e.registroAbate = e.normalizada.mid(1, 13);
    e.lado = e.normalizada[14];
    e.tipoPeca = e.normalizada[15];
    return e;
}

int tipoPecaDaLeitura(const QString &leitura, bool modoLeitor)
{
    const QString t = leitura.trimmed();
    if (!modoLeitor || !t.startsWith(u'R') || t.size() < kTamanhoQuarteio)
        return 0;
    const QChar c = t[15];
    // Only ASCII digits count; a digit of another script gives 0.
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// With 6 digits and a 2-digit factory code this is 8 when the company prints the code, otherwise
// 6.
int tamanhoEsperadoNumeroCaixa(const LayoutCaixa &layout, bool imprimeEmpresa)
{
    return layout.qtdDigitos + (imprimeEmpresa ? layout.qtdDigitosFabrica : 0);
}

QString cortarNumeroCaixa(const QString &leitura, const LayoutCaixa &layout, bool imprimeEmpresa)
{
    if (!layout.encontrado)
        return {};
    return trecho(leitura.trimmed(), layout.posicao, tamanhoEsperadoNumeroCaixa(layout, imprimeEmpresa));
}

} // namespace rastreio
