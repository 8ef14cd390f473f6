/*
 * Supplies the queries and checks for printing a box label again: the reason search, the label's
 * data, the reason's description and the user's permission. The two SQL builders only return text,
 * while the last two functions query the given database themselves.
 */
#include "traceability/segundavia.h"

#include "plugin/utilities.h"

namespace segundavia {

QString sqlPesquisaMotivos()
{
    return QStringLiteral("SELECT ID_MOTIVO_SEGUNDA_VIA AS \"Código\", DESCRICAO AS \"Descrição\" "
                          "FROM VORDO_PCP.MOTIVO_SEGUNDA_VIA");
}

QString sqlEtiqueta()
{
    // The product and material joins are inner, so a lot lacking either yields no row; the
    // parameter join is a left one, so a lot without it still appears with a null NUMERO_LOTE.
    // Gross weight is net plus tare, a null counting as 0. SEGUNDA_VIA is null unless the lot's
    // flag is 1.
    return QStringLiteral(
        "SELECT to_char(P.CODIGO_PRODUTO, 'FM00000') || ' - ' || P.DESCRICAO AS DESCRICAO_PRODUTO, "
        "PL.NUMERO_LOTE, L.QUANTIDADE, COALESCE(L.PESO, 0) + COALESCE(L.TARA_TOTAL, 0) AS PESO_BRUTO, "
        "L.TARA_TOTAL, L.PESO AS PESO_LIQUIDO, L.USUARIO_CRIACAO, L.DATA_PRODUCAO, L.NUMERO_CAIXA, "
        "L.NUMERO_CAIXA AS NUMERO_ETIQUETA, L.DATA_VALIDADE, P.CODIGO_PRODUTO AS COD_PRODUTO, P.DESCRICAO, "
        "CASE WHEN L.SEGUNDA_VIA = 1 THEN '2ª VIA' END AS SEGUNDA_VIA, L.SEQUENCIAL_PRODUTO, "
        "L.CODIGO_ALMOXARIFADO, L.ID_LOTE_ENTRADA, "
        "L.TIPO_MOVIMENTO, L.ESPECIE_MOVIMENTO, L.CANCELADO, L.ID_LINHA_PRODUCAO, L.ID_TABELA_PCP "
        "FROM VORDO_PCP.LOTE_ENTRADA L "
        "JOIN VORDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
        "JOIN VORDO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
        "LEFT JOIN VORDO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE "
        "WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND L.EXPEDIDO = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL");
}

bool semMotivo(const QString &codigo)
{
    // Only the exact text "0" counts, after trimming: "00" is taken as a code.
    const QString t = codigo.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

QVariant descricaoMotivo(const QString &codigo, Database &db)
{
    bool numero = false;
    const qlonglong id = codigo.trimmed().toLongLong(&numero);
    // Empty or non-numeric text ends here without a query. "0" is a number and is looked up, so
    // `semMotivo` has to be asked separately.
    if (!numero)
        return {};
    return buscarValor(QStringLiteral("VORDO_PCP.MOTIVO_SEGUNDA_VIA"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), id, {}, db);
}

bool permiteSegundaVia(const QString &usuario, Database &db)
{
    Query q(db, QStringLiteral("SELECT /*PRG #6312*/ PERMITE_IMPRESSAO_2_VIA FROM VORDO_RH.FUNCIONARIO "
                               "WHERE USERNAME = :USUARIO"));
    q.bind(QStringLiteral("USUARIO"), usuario);
    // An unknown user gives no row and is denied, as is any value other than 1.
    return q.first() && q.integer(QStringLiteral("PERMITE_IMPRESSAO_2_VIA")) == 1;
}

} // namespace segundavia
