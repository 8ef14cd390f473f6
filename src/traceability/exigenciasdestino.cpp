/*
 * Decides whether a carcass or box may be used in a production order, given what the slaughter
 * destinations of that order demand. The demands are read once, the label or its lot is resolved
 * to a slaughter record, and the checks then run in a fixed order until one refuses. Later checks
 * rely on earlier ones: the pH step needs the record id that the identification step guarantees,
 * and the origin step needs the record read after it. One result record carries the ids, the
 * slaughter record, the refusal and the reasons for it. A second entry point starts from a bare
 * label and prepares the same input.
 */
#include "traceability/exigenciasdestino.h"

#include "station/estacao.h"
#include "traceability/textosexigencias.h"

#include <QLocale>

namespace rastreio {

namespace {

// The order's slaughter destinations: those of the sales orders on its production table's
// items, and every domestic market when an item has no sales order.
#define VORDO_CTE_DESTINOS_DA_ORDEM                                                                                    \
    "WITH destinos AS (\n"                                                                                             \
    "    SELECT OV.ID_DESTINO_ABATE\n"                                                                                 \
    "      FROM VORDO_PCP.ORDEM_PRODUCAO O\n"                                                                          \
    "      JOIN VORDO_PCP.ITEM_TABELA_PCP ITP ON ITP.ID_TABELA_PCP = O.ID_TABELA_PCP\n"                                \
    "      JOIN VORDO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = ITP.ID_ORDEM_VENDA\n"                                  \
    "     WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO\n"                                                            \
    "    UNION\n"                                                                                                      \
    "    SELECT D.ID_DESTINO_ABATE\n"                                                                                  \
    "      FROM VORDO_PEC.DESTINO_ABATE D\n"                                                                           \
    "     WHERE D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D'\n"                                                      \
    "       AND EXISTS (SELECT 1\n"                                                                                    \
    "                     FROM VORDO_PCP.ORDEM_PRODUCAO O\n"                                                           \
    "                     JOIN VORDO_PCP.ITEM_TABELA_PCP ITP ON ITP.ID_TABELA_PCP = O.ID_TABELA_PCP\n"                 \
    "                    WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND ITP.ID_ORDEM_VENDA IS NULL))\n"

// The carcass and record of a lot's box through its quarter.
const char *const kSqlCarcacaDoLote = R"SQL(SELECT /*PRG #5107*/ Q.ID_REGISTRO_ABATE, R.ID_CARCACA_PESAGEM
  FROM VORDO_PCP.LOTE_ENTRADA L
  JOIN VORDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
  JOIN VORDO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
 WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA
 LIMIT 1)SQL";

// The database function gives back text, which the caller puts in the message; empty text means
// that no destination declassifies the lot. The casts fix the parameter types, so the call does
// not depend on how the driver sends the doubles.
const char *const kSqlDesclassificaLote = "SELECT /*PRG #5107*/ VORDO_PEC.DESCLASSIFICA_DESTINO_ABATE("
                                          "CAST(:ID_LOTE_ABATE AS numeric), CAST(:ID_ORDEM_PRODUCAO AS numeric)) "
                                          "AS DESCLASSIFICA_LOTE";

// Gives one row for each rule that pairs the carcass's origin with a destination of the order.
// Both ids are selected because the classification lookup needs the same pair again.
const char *const kSqlProcedencias = VORDO_CTE_DESTINOS_DA_ORDEM R"SQL(
SELECT /*PRG #5107*/ D_P.SIGLA AS SIGLA_PROCEDENCIA, D_D.SIGLA AS SIGLA_DESTINO, DP.PERMITIR,
       D_D.DESCRICAO AS DESCRICAO_DESTINO, D_P.DESCRICAO AS DESCRICAO_PROCEDENCIA, DP.EXIGE_CLASSIFICACAO_CHILE,
       DP.ID_DESTINO_PROCEDENCIA, DP.ID_DESTINO_ABATE
  FROM VORDO_PEC.DESTINO_ABATE_PROCEDENCIA DP
  JOIN VORDO_PEC.DESTINO_ABATE D_P ON D_P.ID_DESTINO_ABATE = DP.ID_DESTINO_PROCEDENCIA
  JOIN VORDO_PEC.DESTINO_ABATE D_D ON D_D.ID_DESTINO_ABATE = DP.ID_DESTINO_ABATE
 WHERE DP.ID_DESTINO_PROCEDENCIA = :ID_DESTINO_PROCEDENCIA
   AND DP.ID_DESTINO_ABATE IN (SELECT ID_DESTINO_ABATE FROM destinos)
 ORDER BY DP.ID_DESTINO_ABATE_PROCEDENCIA)SQL";

// The allowed classifications are stored as one text separated by semicolons. Splitting and
// trimming compares whole entries: a list of 'AA; BB' accepts BB, but not B, which a substring
// search would let through.
const char *const kSqlClassificacaoChile = R"SQL(SELECT /*PRG #5107*/ TRIM(C.CLASSIFICACAO) AS CLASSIFICACAO
  FROM VORDO_PEC.DESTINO_ABATE_PROCEDENCIA DP
 CROSS JOIN LATERAL UNNEST(STRING_TO_ARRAY(DP.CLASSIFICACOES_PERMITIDAS, ';')) AS C(CLASSIFICACAO)
 WHERE DP.ID_DESTINO_PROCEDENCIA = :ID_DESTINO_PROCEDENCIA
   AND DP.ID_DESTINO_ABATE = :ID_DESTINO_ABATE
   AND TRIM(C.CLASSIFICACAO) = :CLASSIFICACAO)SQL";

// The pH of the carcass at each opening of the chambers that held it, the latest first; a
// carcass received traced from another plant has the pH and maturation measured there.
const char *const kSqlVerificaPH = R"SQL(SELECT * FROM (
SELECT /*PRG #5107*/ H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA, C.NUMERO || ' - ' || C.DESCRICAO AS CAMARA,
       R.DATA_ABATE, R.RESULTADO_CLASSIFICACAO,
       TRUNC(EXTRACT(EPOCH FROM (H.DATA_ABERTURA_CAMARA - H.DATA_FECHAMENTO_CAMARA)) / 3600) AS HORAS,
       H.MATURACAO, I.VALOR_PH
  FROM VORDO_PEC.HISTORICO_ABERTURA_CAMARA H
  JOIN VORDO_PEC.ITEM_HISTORICO_ABERTURA_CAMARA I ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA
  JOIN VORDO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA
  JOIN VORDO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE
 WHERE I.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
UNION ALL
SELECT NULL, NULL, NULL, R.DATA_ABATE, R.RESULTADO_CLASSIFICACAO, RIR.MATURACAO_SANITARIA,
       CASE WHEN RIR.MATURACAO_SANITARIA IS NOT NULL THEN 1 ELSE 0 END, RIR.VALOR_PH
  FROM VORDO_PEC.REGISTRO_ABATE R
  JOIN VORDO_PCP.RECEPCAO_ITEM_RASTREADO RIR ON RIR.ID_RECEPCAO_ITEM_RASTREADO = R.ID_RECEPCAO_ITEM_RASTREADO
 WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE) X
 ORDER BY X.DATA_ABERTURA_CAMARA DESC NULLS LAST)SQL";

// The order's destinations that declassify a carcass for an anomaly found on this side (or on
// both sides).
const char *const kSqlVerificaDesclassificacao = VORDO_CTE_DESTINOS_DA_ORDEM R"SQL(
SELECT /*PRG #5107*/ M.DESCRICAO AS MOTIVO_DESCLASSIFICACAO, D.SIGLA AS SIGLA_MERCADO
  FROM VORDO_PEC.DESTINO_ABATE_MOTIVO DM
  JOIN VORDO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE
  JOIN VORDO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.ID_MOTIVO_DESCLASSIFICACAO = DM.ID_MOTIVO_DESCLASSIFICACAO
 WHERE DM.DESCLASSIFICA = 1
   AND DM.ID_DESTINO_ABATE IN (SELECT ID_DESTINO_ABATE FROM destinos)
   AND EXISTS (SELECT 1
                 FROM VORDO_PEC.HISTORICO_ANOMALIA HA
                WHERE HA.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
                  AND HA.ID_MOTIVO_DESCLASSIFICACAO = DM.ID_MOTIVO_DESCLASSIFICACAO
                  AND HA.BANDA IN ('AB', :BANDA))
 ORDER BY DM.ID_DESTINO_ABATE, DM.ID_DESTINO_ABATE_MOTIVO)SQL";

#undef VORDO_CTE_DESTINOS_DA_ORDEM

// An id of 0 means none in this code. Bound as a typed NULL it equals no row, so the query branch
// that depends on it stays empty instead of searching for id 0.
QVariant chaveOuNulo(double valor)
{
    return valor != 0 ? QVariant(valor) : QVariant(QMetaType(QMetaType::Double));
}

// A number as the station writes it: no trailing zeros, "." for decimals.
QString numero(double valor)
{
    // Fixed to the C locale so that messages do not change with the machine's settings: 5.80 gives
    // 5.8 and 24.0 gives 24.
    return QLocale::c().toString(valor, 'g', 15);
}

// 3. A box produced for a production-table item or received, that is not a quarter, carries no
// carcass to judge.
bool loteSemCarcaca(const std::optional<LoteEtiqueta> &lote)
{
    // The four conditions work together. A lot with production item 12, box number 00012345 and no
    // quarter is exempt; the same lot with a quarter id, or with a box number starting with R,
    // goes on to the carcass checks.
    return lote && (lote->idItemTabelaPcp != 0 || lote->idItemRecepcaoProduto != 0) &&
           !lote->numeroCaixa.startsWith(u'R') && lote->idQuarteio == 0;
}

// 4. The destinations need the carcass itself: without a record named by the label, the lot's
// quarter must name one.
std::optional<Recusa> identificarCarcaca(Database &db, const ExigenciasDestino &x, const EntradaExigencias &e,
                                         ResultadoExigencias &r)
{
    // When none of these three demands is active the ids may stay 0, and the later steps have to
    // cope with a carcass that is not identified.
    if (x.ph != 1 && x.tempoMaturacao != 1 && x.exigenciaCronologia != 1)
        return std::nullopt;
    // A record named by the label is kept and the lot is not consulted. When the lot's quarter
    // supplies the record, the carcass weighing is replaced with it, so that both ids belong to
    // the same carcass.
    if (r.idRegistroAbate == 0 && e.lote) {
        Query q(db, QString::fromLatin1(kSqlCarcacaDoLote));
        q.bind(QStringLiteral("NUMERO_CAIXA"), e.lote->numeroCaixa);
        if (q.first()) {
            r.idRegistroAbate = q.num(QStringLiteral("ID_REGISTRO_ABATE"));
            r.idCarcacaPesagem = q.num(QStringLiteral("ID_CARCACA_PESAGEM"));
        }
    }
    // Past this point, a demand for pH, maturation or age class implies a record id other than 0.
    // The pH query depends on that.
    if (r.idRegistroAbate != 0)
        return std::nullopt;
    return novaRecusa(textoRecusa(textos::kNaoGeradaQuarteio), 16, FormaMensagem::Janela, true, Cauda::Teclado);
}

// 6.
std::optional<Recusa> verificarLoteDesclassificado(Database &db, const EntradaExigencias &e,
                                                   const ResultadoExigencias &r)
{
    // Without a slaughter record the lot id is 0, for which the lookup returns empty text without
    // asking the server, so the step passes.
    const QString destinos =
        verificarDesclassificacaoLote(db, r.registro ? r.registro->idLoteAbate : 0, e.idOrdemProducao);
    if (destinos.isEmpty())
        return std::nullopt;
    return novaRecusa(textoRecusa(textos::kLoteDesclassificado, {destinos}), 18, FormaMensagem::Dialogo, false,
                      Cauda::Teclado);
}

// 7. The carcass's origin must be one the destinations accept, with a Chile classification
// they accept where they ask for one.
std::optional<Recusa> verificarProcedencias(Database &db, const EntradaExigencias &e, const RegistroAbate &registro,
                                            const QString &lado)
{
    Query q(db, QString::fromLatin1(kSqlProcedencias));
    q.bind(QStringLiteral("ID_DESTINO_PROCEDENCIA"), registro.idDestinoProcedencia);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), e.idOrdemProducao);
    q.exec();
    // Tells an origin with no rule at all from one whose rules were read and passed; the two end
    // differently below.
    bool algumaLinha = false;
    while (q.next()) {
        algumaLinha = true;
        // A forbidden origin refuses only when habilitadoUE is set. Otherwise the row is not
        // finished: its classification demand is still checked.
        if (q.integer(QStringLiteral("PERMITIR")) == 0 && e.habilitadoUE)
            return novaRecusa(
                textoRecusa(textos::kProcedenciaNaoPermitida,
                            {q.text(QStringLiteral("SIGLA_DESTINO")), q.text(QStringLiteral("DESCRICAO_DESTINO")),
                             q.text(QStringLiteral("SIGLA_PROCEDENCIA")),
                             q.text(QStringLiteral("DESCRICAO_PROCEDENCIA"))}),
                18, FormaMensagem::Dialogo, false, Cauda::Teclado);
        if (q.integer(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE")) != 1)
            continue;
        const QString classificacao =
            lado == QLatin1String("A") ? registro.classificacaoChileA : registro.classificacaoChileB;
        // A separate query object is needed because the outer one is still being walked; running
        // this lookup on it would lose the remaining rows.
        Query chile(db, QString::fromLatin1(kSqlClassificacaoChile));
        chile.bind(QStringLiteral("ID_DESTINO_PROCEDENCIA"), q.num(QStringLiteral("ID_DESTINO_PROCEDENCIA")));
        chile.bind(QStringLiteral("ID_DESTINO_ABATE"), q.num(QStringLiteral("ID_DESTINO_ABATE")));
        chile.bind(QStringLiteral("CLASSIFICACAO"), classificacao.trimmed());
        // The lookup returns a row only if the classification is in the allowed list of this pair,
        // so no row means refusal. The message shows the value as it stands in the record,
        // untrimmed.
        if (!chile.first())
            return novaRecusa(
                textoRecusa(textos::kClassificacaoChile, {q.text(QStringLiteral("DESCRICAO_DESTINO")), classificacao}),
                18, FormaMensagem::Dialogo, false, Cauda::Teclado);
    }
    // With habilitadoUE set, silence is not consent: an origin for which no rule with the order's
    // destinations exists is refused. Without it, the same case passes.
    if (!algumaLinha && e.habilitadoUE)
        return novaRecusa(textoRecusa(textos::kSemProcedencias), 18, FormaMensagem::Dialogo, false,
                          Cauda::TecladoGancheira);
    return std::nullopt;
}

// 8. Destinations that want one slaughter day per order.
std::optional<Recusa> verificarMesmaDataAbate(const ExigenciasDestino &x, const EntradaExigencias &e,
                                              const ResultadoExigencias &r)
{
    if (x.dataAbate != 1)
        return std::nullopt;
    // With one slaughter day demanded, an order without a date cannot be compared, so it is
    // refused rather than let through.
    if (!e.dataAbateOrdem.isValid())
        return novaRecusa(textoRecusa(textos::kSemDataAbateOrdem), 20, FormaMensagem::Dialogo, true, Cauda::Teclado);
    // Stays invalid when a record id is known but its record could not be read. An invalid date
    // differs from the order's valid one, so that case ends in the refusal below.
    QDate carcaca;
    // With no carcass identified, the slaughter date of the lot itself is compared instead.
    if (r.idRegistroAbate == 0)
        carcaca = e.lote ? e.lote->dataAbate : QDate();
    else if (r.registro)
        carcaca = r.registro->dataAbate;
    if (carcaca == e.dataAbateOrdem)
        return std::nullopt;
    // The same refusal is worded by the kind of order: the reason names the sales order for an
    // export order and the domestic market otherwise.
    const char *motivo = x.ordemExportacao == 1 ? textos::kMotivoDataOrdemVenda : textos::kMotivoDataMercadoInterno;
    return novaRecusa(textoRecusa(textos::kDataAbateDiferente,
                                  {dataCurta(e.dataAbateOrdem), dataCurta(carcaca), textoRecusa(motivo)}),
                      20, FormaMensagem::Dialogo, true, Cauda::Teclado);
}

// 9. The pH the destinations accept, and the hours the carcass matured in its chamber.
std::optional<Recusa> verificarPhMaturacao(Database &db, const ExigenciasDestino &x, const EntradaExigencias &e,
                                           const ResultadoExigencias &r)
{
    if (x.ph != 1 && x.tempoMaturacao != 1)
        return std::nullopt;
    // One active demand is enough to get here, and step 4 has then made sure that the record id is
    // not 0.
    Query q(db, QString::fromLatin1(kSqlVerificaPH));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), r.idRegistroAbate);
    q.exec();
    // No row means that neither a chamber opening nor a traced reception holds a measurement for
    // this carcass. The missing measurement refuses by itself, before any limit is looked at.
    if (!q.next()) {
        const QDate abate = r.registro ? r.registro->dataAbate : QDate();
        const QString sequencia = r.registro ? QString::number(r.registro->sequenciaAbate) : QString();
        return novaRecusa(textoRecusa(textos::kSemPh, {dataCurta(abate), sequencia}), 22, FormaMensagem::Dialogo, true,
                          Cauda::Teclado);
    }
    // The query puts the latest chamber opening first, so these four values describe that opening;
    // a reception row has no opening date and comes last. They are copied now because the pH loop
    // moves the query on, and the maturation test after it still needs them.
    const int maturacao = q.integer(QStringLiteral("MATURACAO"));
    const double horas = q.num(QStringLiteral("HORAS"));
    const QString camara = q.text(QStringLiteral("CAMARA"));
    const QString resultado = q.text(QStringLiteral("RESULTADO_CLASSIFICACAO")).trimmed();
    if (x.ph == 1 && e.habilitadoUE) {
        // The latest row alone decides which pair of limits applies, and that pair is then used
        // for the older readings too.
        const bool maturado = maturacao == 1;
        const double minimo = maturado ? x.minimoPhMaturado : x.minimoPh;
        const double maximo = maturado ? x.maximoPhMaturado : x.maximoPh;
        // The query already stands on its first row, hence a do-while: a plain while would skip
        // the latest reading. The limits are inclusive and one reading outside them refuses. With
        // 5.4 to 5.8, readings of 5.8 and 6.0 pass the first and refuse on the second.
        do {
            const double ph = q.num(QStringLiteral("VALOR_PH"));
            if (ph < minimo || ph > maximo)
                return novaRecusa(textoRecusa(textos::kPhFora, {numero(ph), numero(minimo), numero(maximo)}), 22,
                                  FormaMensagem::Dialogo, true, Cauda::Teclado);
        } while (q.next());
    } else if (x.ph == 1) {
        // Without habilitadoUE the measured pH is not compared; the classification result of the
        // record is used. Model 2 and above accept EX alone, while model 1 refuses NE alone, so an
        // empty or different result passes under model 1 and fails under model 2.
        if (x.modeloRastreabilidade >= 2 && resultado != QLatin1String("EX"))
            return novaRecusa(textoRecusa(textos::kNaoExportavel), 20, FormaMensagem::Janela, true, Cauda::Teclado);
        if (x.modeloRastreabilidade == 1 && resultado == QLatin1String("NE"))
            return novaRecusa(textoRecusa(textos::kNaoExportavelNemNR), 20, FormaMensagem::Janela, true,
                              Cauda::Teclado);
    }
    if (x.tempoMaturacao == 1) {
        // Tested before the hours, so a chamber not marked as matured is refused however long the
        // carcass stayed in it.
        if (maturacao == 0)
            return novaRecusa(textoRecusa(textos::kCamaraNaoMaturada), 22, FormaMensagem::Dialogo, true,
                              Cauda::Teclado);
        // The query cuts chamber hours down to whole ones: 23 hours and 59 minutes count as 23 and
        // fail a demand of 24, while exactly 24 passes.
        if (horas < x.qtdeTempoMaturacao)
            return novaRecusa(
                textoRecusa(textos::kMaturacaoCurta, {numero(x.qtdeTempoMaturacao), camara, numero(horas)}), 20,
                FormaMensagem::Dialogo, true, Cauda::Teclado);
    }
    return std::nullopt;
}

// 10. An anomaly of this side that one of the destinations does not accept.
std::optional<Recusa> verificarCarcacaDesclassificada(Database &db, const ExigenciasDestino &x,
                                                      const EntradaExigencias &e, const QString &lado,
                                                      ResultadoExigencias &r)
{
    // Either condition is enough to run the check; it is skipped when the destinations do not ask
    // for it and habilitadoUE is off as well.
    if (x.classificadoAbate != 1 && !e.habilitadoUE)
        return std::nullopt;
    Query q(db, QString::fromLatin1(kSqlVerificaDesclassificacao));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), r.idRegistroAbate);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), e.idOrdemProducao);
    q.bind(QStringLiteral("BANDA"), lado);
    q.exec();
    QStringList motivos;
    QString mercado;
    while (q.next()) {
        // Rows come ordered by destination and can belong to several of them. The message names
        // the market of the first row but lists the reasons of all rows, so a reason may come from
        // a market that is not named.
        if (motivos.isEmpty())
            mercado = q.text(QStringLiteral("SIGLA_MERCADO"));
        motivos << q.text(QStringLiteral("MOTIVO_DESCLASSIFICACAO"));
    }
    if (motivos.isEmpty())
        return std::nullopt;
    // The joined reasons are also kept in the result, so the caller can use them apart from the
    // message text.
    r.motivos = motivos.join(QStringLiteral(" , "));
    return novaRecusa(textoRecusa(textos::kCarcacaDesclassificada, {mercado, r.motivos}), 18, FormaMensagem::Dialogo,
                      false, Cauda::Teclado);
}

// 11. The animal's age class must lie within every destination's. The carcass's own record
// tells its age; the label's read stands in when none was found.
std::optional<Recusa> verificarCronologia(const ExigenciasDestino &x, const EntradaExigencias &e,
                                          const ResultadoExigencias &r)
{
    if (x.exigenciaCronologia != 1)
        return std::nullopt;
    // Both ends come from the same source, either the record or the values passed in, so that a
    // range is not mixed from two animals.
    const double minimo = r.registro ? r.registro->idadeMinima : e.minimoMesesCronologia;
    const double maximo = r.registro ? r.registro->idadeMaxima : e.maximoMesesCronologia;
    // The carcass's range must lie wholly inside the demanded one, ends included. For a demand of
    // 0 to 30 months, a class of 20 to 24 passes, while 24 to 36 is refused because 36 exceeds 30,
    // even though the ranges overlap.
    if (x.mesMinimoCronologia <= minimo && x.mesMaximoCronologia >= maximo)
        return std::nullopt;
    return novaRecusa(textoRecusa(textos::kCronologia, {numero(minimo), numero(maximo), numero(x.mesMinimoCronologia),
                                                        numero(x.mesMaximoCronologia)}),
                      18, FormaMensagem::Janela, true, Cauda::Teclado);
}

// Copies the current row, so the query must already stand on one. The column names are those of
// the first SELECT of the union and serve both branches; a column added there needs its
// counterpart at the same position in the second.
RegistroAbate registroDaConsulta(const Query &q)
{
    RegistroAbate r;
    r.idRegistroAbate = q.num(QStringLiteral("ID_REGISTRO_ABATE"));
    r.idLoteAbate = q.num(QStringLiteral("ID_LOTE_ABATE"));
    r.idCarcacaPesagem = q.num(QStringLiteral("ID_CARCACA_PESAGEM"));
    r.dataAbate = q.value(QStringLiteral("DATA_ABATE")).toDate();
    r.sequenciaAbate = q.integer(QStringLiteral("SEQUENCIA"));
    r.loteEtiqueta = q.text(QStringLiteral("LOTE_ETIQUETA"));
    r.dia = q.text(QStringLiteral("DIA"));
    r.idadeMinima = q.num(QStringLiteral("IDADE_MINIMA"));
    r.idadeMaxima = q.num(QStringLiteral("IDADE_MAXIMA"));
    // A missing lot number becomes an empty text. Read as a number it could not be told from a
    // real 0, and going through the number format keeps a stored 12.0 as 12.
    r.numeroLote = q.isNull(QStringLiteral("NUMERO_LOTE")) ? QString() : numero(q.num(QStringLiteral("NUMERO_LOTE")));
    r.sequenciaLote =
        q.isNull(QStringLiteral("SEQUENCIA_LOTE")) ? QString() : numero(q.num(QStringLiteral("SEQUENCIA_LOTE")));
    r.idDestinoProcedencia = q.num(QStringLiteral("ID_DESTINO_PROCEDENCIA"));
    r.classificacaoChileA = q.text(QStringLiteral("CLASSIFICACAO_CHILE_A"));
    r.classificacaoChileB = q.text(QStringLiteral("CLASSIFICACAO_CHILE_B"));
    r.idEspecie = q.value(QStringLiteral("ID_ESPECIE"));
    r.idTipificacao = q.value(QStringLiteral("ID_TIPIFICACAO"));
    r.idQualidade = q.value(QStringLiteral("ID_QUALIDADE"));
    r.idEnderecoAlmoxarifado = q.num(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    return r;
}

} // namespace

// The second branch (the quarter of the lot) comes first: a received carcass is looked for with
// a stand-in carcass weighing, which must not pick another record.
const char *const kSqlRegistroAbate = R"SQL(SELECT * FROM (
SELECT /*PRG #5107*/ R.*, TO_CHAR(R.SEQUENCIA, 'FM0000') AS LOTE_ETIQUETA, COALESCE(DI.DIA::text, R.NUMERO_BRINCO) AS DIA,
       COALESCE(I.MESES_INICIO, 0) AS IDADE_MINIMA, COALESCE(I.MESES_FIM, 0) AS IDADE_MAXIMA,
       LA.NUMERO_LOTE, LA.SEQUENCIA AS SEQUENCIA_LOTE,
       COALESCE((SELECT LE.PROCEDENCIA FROM VORDO_PCP.LOTE_ENTRADA LE
                  WHERE LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)),
                CASE WHEN COALESCE(CAST(:BANDA AS varchar), 'A') = 'B' THEN R.PROCEDENCIA_FINAL_B
                     ELSE R.PROCEDENCIA_FINAL END,
                LA.ID_DESTINO_ABATE) AS ID_DESTINO_PROCEDENCIA,
       1 AS RAMO
  FROM VORDO_PEC.REGISTRO_ABATE R
  LEFT JOIN VORDO_PEC.DIA DI ON DI.ID_DIA = R.ID_DIA
  LEFT JOIN VORDO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE
  LEFT JOIN VORDO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE
 WHERE R.ID_CARCACA_PESAGEM = CAST(:ID_CARCACA_PESAGEM AS bigint)
UNION ALL
SELECT R.*, TO_CHAR(R.SEQUENCIA, 'FM0000'), COALESCE(DI.DIA::text, R.NUMERO_BRINCO),
       COALESCE(I.MESES_INICIO, 0), COALESCE(I.MESES_FIM, 0), LA.NUMERO_LOTE, LA.SEQUENCIA,
       COALESCE(L.PROCEDENCIA,
                CASE WHEN COALESCE(CAST(:BANDA AS varchar), 'A') = 'B' THEN R.PROCEDENCIA_FINAL_B
                     ELSE R.PROCEDENCIA_FINAL END,
                LA.ID_DESTINO_ABATE, RP.ID_DESTINO_ABATE),
       2
  FROM VORDO_PCP.QUARTEIO Q
  JOIN VORDO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
  JOIN VORDO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
  LEFT JOIN VORDO_PEC.DIA DI ON DI.ID_DIA = R.ID_DIA
  LEFT JOIN VORDO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE
  LEFT JOIN VORDO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE
  LEFT JOIN VORDO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO
  LEFT JOIN VORDO_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO
 WHERE Q.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)) X
 ORDER BY X.RAMO DESC
 LIMIT 1)SQL";

// The queries and the choice of classification compare side letters, while a quartering label
// carries a digit. Letters and an empty side pass through unchanged, so applying it twice does no
// harm.
QString letraDoLado(const QString &lado)
{
    if (lado == QLatin1String("1"))
        return QStringLiteral("A");
    if (lado == QLatin1String("2"))
        return QStringLiteral("B");
    return lado;
}

// When the query finds nothing for the order, the default-built demands are returned, so the
// caller cannot tell that case from an order whose row holds the same values.
ExigenciasDestino lerExigenciasDestino(Database &db, double idOrdemProducao)
{
    ExigenciasDestino x;
    Query q(db, QString::fromUtf8(estacao::kSqlVerificaDestino));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    if (!q.first())
        return x;
    x.dataAbate = q.integer(QStringLiteral("DATA_ABATE"));
    x.ph = q.integer(QStringLiteral("PH"));
    x.tempoMaturacao = q.integer(QStringLiteral("TEMPO_MATURACAO"));
    x.classificadoAbate = q.integer(QStringLiteral("CLASSIFICADO_ABATE"));
    x.imprimeEtiqueta = q.integer(QStringLiteral("IMPRIME_ETIQUETA"));
    x.qtdeTempoMaturacao = q.num(QStringLiteral("QTDE_TEMPO_MATURACAO"));
    x.modeloRastreabilidade = q.integer(QStringLiteral("MODELO_RASTREABILIDADE"));
    x.exigenciaCronologia = q.integer(QStringLiteral("EXIGENCIA_CRONOLOGIA"));
    x.mesMinimoCronologia = q.num(QStringLiteral("MES_MININO_CRONOLOGIA"));
    x.mesMaximoCronologia = q.num(QStringLiteral("MES_MAXIMO_CRONOLOGIA"));
    x.minimoPhMaturado = q.num(QStringLiteral("MINIMO_PH_MATURADO"));
    x.maximoPhMaturado = q.num(QStringLiteral("MAXIMO_PH_MATURADO"));
    x.minimoPh = q.num(QStringLiteral("MINIMO_PH"));
    x.maximoPh = q.num(QStringLiteral("MAXIMO_PH"));
    x.ordemExportacao = q.integer(QStringLiteral("ORDEM_EXPORTACAO"));
    return x;
}

std::optional<RegistroAbate> lerRegistroAbate(Database &db, double idCarcacaPesagem, double idLoteEntrada,
                                              const QString &ladoLetra)
{
    // Without a carcass or a lot no record can match: nothing to ask the server.
    if (idCarcacaPesagem == 0 && idLoteEntrada == 0)
        return std::nullopt;
    Query q(db, QString::fromUtf8(kSqlRegistroAbate));
    // The two keys switch the branches of the query. With a carcass alone only the first can
    // match, with a lot alone only the second; with both, the row of the lot's quarter wins
    // through its higher RAMO.
    q.bind(QStringLiteral("ID_CARCACA_PESAGEM"), chaveOuNulo(idCarcacaPesagem));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), chaveOuNulo(idLoteEntrada));
    // An empty side is sent as NULL, which the query treats as side A when it picks the final
    // origin of the carcass.
    q.bind(QStringLiteral("BANDA"), ladoLetra.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : ladoLetra);
    if (!q.first())
        return std::nullopt;
    return registroDaConsulta(q);
}

QString verificarDesclassificacaoLote(Database &db, double idLoteAbate, double idOrdemProducao)
{
    // A carcass without a slaughter lot belongs to no declassified lot.
    if (idLoteAbate == 0)
        return QString();
    Query q(db, QString::fromLatin1(kSqlDesclassificaLote));
    q.bind(QStringLiteral("ID_LOTE_ABATE"), chaveOuNulo(idLoteAbate));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    // A call that returns no row is treated like empty text: the lot is not declassified.
    return q.first() ? q.text(QStringLiteral("DESCLASSIFICA_LOTE")) : QString();
}

// The result is accepted when its refusal is empty. It may then still lack a slaughter record,
// because several ways out come before the record is read and the reading itself can find none.
ResultadoExigencias verificarExigenciasDestino(Database &db, const EntradaExigencias &entrada)
{
    const QString lado = letraDoLado(entrada.lado);
    ResultadoExigencias r;
    r.idRegistroAbate = entrada.idRegistroAbate;
    r.idCarcacaPesagem = entrada.idCarcacaPesagem;
    // Puts the outcome of a step into the result and tells whether it was a refusal, which lets
    // the steps be chained with a return after the first one that fails.
    auto recusou = [&r](std::optional<Recusa> recusa) {
        r.recusa = std::move(recusa);
        return r.recusa.has_value();
    };

    // 1. What the order's destinations require; the lot as it is now.
    const ExigenciasDestino x = lerExigenciasDestino(db, entrada.idOrdemProducao);
    // Works on a copy, because reading the lot again replaces it and the caller's input is const.
    EntradaExigencias e = entrada;
    // The fresh reading replaces the old lot even when it finds nothing. The steps below then run
    // without a lot, so each of them tests for it before use.
    if (e.reabrirLote && e.lote)
        e.lote = lerLoteEntrada(db, e.lote->numeroCaixa, e.codigoEmpresa);

    // 2. Reprocessing and products moved by production are not traced to a carcass.
    if (e.operacaoOrdem == QLatin1String("R") || e.formaMovimentacao == QLatin1String("S"))
        return r;
    // 3.
    if (loteSemCarcaca(e.lote))
        return r;
    // 4-5.
    if (recusou(identificarCarcaca(db, x, e, r)))
        return r;
    // Must follow the identification step, which may have just replaced the carcass weighing id.
    // The lot id is passed too, so that the quarter's record is preferred over one matched by the
    // weighing.
    r.registro = lerRegistroAbate(db, r.idCarcacaPesagem, e.lote ? e.lote->idLoteEntrada : 0, lado);
    // 6-11, in this order: the first requirement the carcass fails refuses it.
    if (recusou(verificarLoteDesclassificado(db, e, r)))
        return r;
    // The origin and the classifications live in the record, so without one this step is skipped,
    // while the steps after it handle the missing record themselves.
    if (r.registro && recusou(verificarProcedencias(db, e, *r.registro, lado)))
        return r;
    // The || chain evaluates from left to right and stops at the first refusal, so later queries
    // do not run and cannot overwrite it. Changing the order changes which message the operator
    // sees when a carcass fails on several points.
    if (recusou(verificarMesmaDataAbate(x, e, r)) || recusou(verificarPhMaturacao(db, x, e, r)) ||
        recusou(verificarCarcacaDesclassificada(db, x, e, lado, r)) || recusou(verificarCronologia(x, e, r)))
        return r;
    return r;
}

// The input is taken by value because its lot, side and ids are overwritten here with what the
// label gives; the order, company and remaining fields are used as passed.
ResultadoExigencias verificarExigenciasDestinoEtiqueta(Database &db, EntradaExigencias e, const QString &numeroCaixa,
                                                       double idRegistroAbate, const QString &lado,
                                                       double idCarcacaPesagem)
{
    // A quartering code is its own box number; a box label is cut by its layout.
    QString caixa = numeroCaixa.trimmed();
    if (!caixa.isEmpty() && !caixa.startsWith(u'R'))
        caixa = cortarNumeroCaixa(caixa, localizaParametros(db, int(numeroCaixa.size())),
                                  imprimeEmpresa(db, e.codigoEmpresa));
    // The lot may come back empty. The checks then rely on the record and carcass ids passed in.
    e.lote = lerLoteEntrada(db, caixa, e.codigoEmpresa);
    // The lot was read a moment ago, so reading it again inside the check would only repeat the
    // query.
    e.reabrirLote = false;
    e.lado = lado;
    e.idRegistroAbate = idRegistroAbate;
    e.idCarcacaPesagem = idCarcacaPesagem;
    // One missing id is enough to look up both, and a hit replaces both, so a known record id is
    // not paired with the weighing of another carcass.
    if ((idRegistroAbate == 0 || idCarcacaPesagem == 0) && e.lote) {
        // The lookup of step 4, whatever the destinations require: the writer has only the label.
        Query q(db, QString::fromLatin1(kSqlCarcacaDoLote));
        q.bind(QStringLiteral("NUMERO_CAIXA"), e.lote->numeroCaixa);
        // When the lot has no quarter the ids stay as they were passed, and step 4 of the check
        // decides whether the destinations can do without a carcass.
        if (q.first()) {
            e.idRegistroAbate = q.num(QStringLiteral("ID_REGISTRO_ABATE"));
            e.idCarcacaPesagem = q.num(QStringLiteral("ID_CARCACA_PESAGEM"));
        }
    }
    return verificarExigenciasDestino(db, e);
}

} // namespace rastreio
