/*
 * Collects the labels already printed for weighings that were undone and words them twice: as one
 * message for the operator and as one log line per weighing. Both texts are built from the same
 * list, in the order of registration, until limpar() empties it.
 */
#include "labels/etiquetasretirar.h"

#include <QObject>

void EtiquetasARetirar::registrar(double idPesagem, double numero, const QList<SaidaEtiqueta> &saidas)
{
    if (!saidas.isEmpty())
        m_pesagens.append({idPesagem, numero, saidas});
}

QString EtiquetasARetirar::texto() const
{
    // The singular heading needs exactly one weighing, however many labels it has.
    QString texto = m_pesagens.size() == 1
                        ? QObject::tr("Retire da impressora as etiquetas desta pesagem, que não foi gravada:")
                        : QObject::tr("Retire da impressora as etiquetas destas pesagens, que não foram gravadas:");
    for (const Pesagem &pesagem : m_pesagens) {
        for (const SaidaEtiqueta &saida : pesagem.saidas) {
            // The 'f' format with no decimals writes 1234567 in full; the default would give
            // 1.23457e+06.
            texto += QStringLiteral("\n- ") + saida.nome + QObject::tr(" da pesagem nº ") +
                     QString::number(pesagem.numero, 'f', 0);
            texto += saida.codigoBarras.isEmpty() ? QObject::tr(", sem código de barras")
                                                  : QObject::tr(", código de barras ") + saida.codigoBarras;
        }
    }
    return texto;
}

QStringList EtiquetasARetirar::descricoesLog() const
{
    QStringList linhas;
    for (const Pesagem &pesagem : m_pesagens) {
        QStringList etiquetas;
        // A label without a barcode keeps its entry, with nothing after "CÓDIGO: ".
        for (const SaidaEtiqueta &saida : pesagem.saidas)
            etiquetas << saida.nome.toUpper() + QStringLiteral(" CÓDIGO: ") + saida.codigoBarras;
        linhas << QStringLiteral("ETIQUETAS A RETIRAR, PESAGEM DESFEITA - ID_PESAGEM: ") +
                      QString::number(pesagem.idPesagem, 'f', 0) + QStringLiteral(" NÚMERO: ") +
                      QString::number(pesagem.numero, 'f', 0) + QStringLiteral(" - ") +
                      etiquetas.join(QStringLiteral("; "));
    }
    return linhas;
}
