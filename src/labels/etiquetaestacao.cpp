#include "labels/etiquetaestacao.h"

#include "labels/layoutetiqueta.h"
#include "labels/portaimpressao.h"
#include "plugin/utilities.h"

#include <QRegularExpression>

namespace {

Query consulta(Database &db, const QString &sql, const QVariantMap &parametros)
{
    Query q(db, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bind(it.key(), it.value());
    return q;
}

} // namespace

RecusaEtiqueta recusaEtiqueta(const EtiquetaEstacao &etiqueta)
{
    if (etiqueta.layout.isNull() || !etiqueta.layout.isValid())
        return RecusaEtiqueta::SemLayout;
    if (etiqueta.ativo.toInt() == 0)
        return RecusaEtiqueta::LayoutInativo;
    return RecusaEtiqueta::Nenhuma;
}

QStringList linhasLayoutEstacao(Database &db, double idLayoutExp, const QVariantMap &parametros)
{
    QStringList linhas;
    try {
        const QString sqlBase = buscarValor(QStringLiteral("vordo_ven.layout_exp"), QStringLiteral("sql"),
                                            QStringLiteral("id_layout_exp"), idLayoutExp, {}, db)
                                    .toString();
        // The base query runs first: its column types decide each field's expression.
        Query base = consulta(db, sqlBase, parametros);
        base.exec();
        const QSqlRecord colunas = base.raw().record();
        const ConsultaGerada lista = gerarListaCampos(lerCamposLayout(db, idLayoutExp, VarianteCampos::Estacao),
                                                      colunas, VarianteCampos::Estacao);
        Query gerada = consulta(db, consultaGerada(lista, sqlBase), parametros);
        gerada.exec();
        while (gerada.next())
            linhas << linhasDaLinha(gerada.raw().record());
    } catch (const ConexaoPerdida &) {
        // The caller must know the session is gone, not take it for a printer fault.
        throw;
    } catch (const DbError &e) {
        throw ErroImpressao(e.message());
    } catch (const std::exception &e) {
        throw ErroImpressao(QString::fromUtf8(e.what()));
    }
    return linhas;
}

QString codigoBarrasZpl(const QStringList &linhas)
{
    static const QRegularExpression campo(QStringLiteral("\\^B[0-9A-XZ][^\\^]*(?:\\^(?!FD)[^\\^]*)*\\^FD(.*?)\\^FS"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = campo.match(linhas.join(QString()));
    return m.hasMatch() ? m.captured(1) : QString();
}

QStringList imprimirLayoutEstacao(Database &db, double idLayoutExp, const QVariantMap &parametros, const QString &porta)
{
    // The database work comes first: a label is sent whole or not at all.
    const QStringList linhas = linhasLayoutEstacao(db, idLayoutExp, parametros);
    SaidaLinhasEstacao saida(porta);
    for (const QString &linha : linhas)
        saida.escreverLinha(linha);
    saida.fechar();
    return linhas;
}
