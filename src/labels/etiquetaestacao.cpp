#include "labels/etiquetaestacao.h"

#include "labels/layoutetiqueta.h"
#include "labels/portaimpressao.h"
#include "plugin/utilities.h"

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

QStringList imprimirLayoutEstacao(Database &db, double idLayoutExp, const QVariantMap &parametros, const QString &porta)
{
    QStringList escritas;
    try {
        SaidaLinhasEstacao saida(porta);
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
        while (gerada.next()) {
            for (const QString &linha : linhasDaLinha(gerada.raw().record())) {
                saida.escreverLinha(linha);
                escritas << linha;
            }
        }
        saida.fechar();
    } catch (const ErroImpressao &) {
        throw;
    } catch (const DbError &e) {
        throw ErroImpressao(e.message());
    } catch (const std::exception &e) {
        throw ErroImpressao(QString::fromUtf8(e.what()));
    }
    return escritas;
}
