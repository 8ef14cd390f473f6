/*
 * Keeps a rack's labels in reading order, refusing duplicates and any label beyond the expected
 * count. Places run from 1 without gaps because labels are only appended or cleared together.
 */
#include "traceability/resumoetiquetas.h"

namespace rastreio {

ResumoEtiquetas::Coleta ResumoEtiquetas::coletar(EtiquetaColetada etiqueta, int esperado)
{
    // Updated even when the label is refused, so the remaining count follows the latest expected
    // number.
    qtd_registros = esperado;
    if (lidas() >= esperado)
        return Coleta::Completa;
    if (contem(etiqueta.CODBAR_ETIQUETA))
        return Coleta::JaLida;
    etiqueta.ID_ETIQUETA = lidas() + 1;
    m_etiquetas.append(etiqueta);
    return Coleta::Coletada;
}

bool ResumoEtiquetas::contem(const QString &codigoBarras) const
{
    const QString procurado = codigoBarras.trimmed();
    for (const EtiquetaColetada &e : m_etiquetas)
        if (e.CODBAR_ETIQUETA.trimmed() == procurado)
            return true;
    return false;
}

const EtiquetaColetada *ResumoEtiquetas::peca(int i) const
{
    // The pointer refers into the list and must not be kept across a later `coletar` or `limpar`.
    for (const EtiquetaColetada &e : m_etiquetas)
        if (e.ID_ETIQUETA == i)
            return &e;
    return nullptr;
}

void ResumoEtiquetas::limpar()
{
    m_etiquetas.clear();
    qtd_registros = 0;
}

QString formatarContador(int valor)
{
    // The sign stays outside the three digits: -2 gives "-002", 7 gives "007".
    if (valor < 0)
        return QLatin1Char('-') + QStringLiteral("%1").arg(-valor, 3, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(valor, 3, 10, QLatin1Char('0'));
}

} // namespace rastreio
