/*
 * Checks a quartering label in a fixed order and stops at the first refusal, without changing the
 * database. A 16-position code is read as R, a 13-digit slaughter record number, a side digit and
 * a piece type digit. The read is normalised first and then goes one of two ways: when quartering
 * labels are not printed it is exchanged for the box number of its quarter, otherwise its
 * positions, earlier reads and carcass are checked. The steps share one result record that fills
 * up as they go, so a refused result can still carry the values found before the refusal.
 */
#include "traceability/etiquetaquarteio.h"

#include "station/gravacaopesagem.h"
#include "traceability/codigobarras.h"
#include "traceability/textosexigencias.h"

namespace rastreio {

namespace {

// Whether the carcass side's quarter of one piece type was read already; the flag column is
// chosen among the record's own (side letter and piece type), never taken from the read.
const char *const kSqlVerificaRegistroAbate = R"SQL(SELECT /*PRG #5107*/ 1
  FROM VORDO_PEC.REGISTRO_ABATE R
 WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
   AND CASE CAST(:CAMPO AS varchar)
         WHEN 'A1' THEN R.A1 WHEN 'A2' THEN R.A2 WHEN 'A3' THEN R.A3
         WHEN 'B1' THEN R.B1 WHEN 'B2' THEN R.B2 WHEN 'B3' THEN R.B3
       END = 1)SQL";

// The piece types of the other raw materials the product is made of (Q_VerificaComposicao).
const char *const kSqlVerificaComposicao = R"SQL(SELECT /*PRG #5107*/ PM.SEQUENCIAL_PRODUTO,
       F.REFERENCIA_RASTREABILIDADE
  FROM VORDO_VEN.COMPOSICAO_RASTREABILIDADE CR
  JOIN VORDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CR.SEQUENCIAL_PRODUTO
  JOIN VORDO_VEN.PRODUTO PM ON PM.SEQUENCIAL_PRODUTO = CR.SEQUENCIAL_PRODUTO_MATERIA
  JOIN VORDO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PM.CODIGO_MATERIAL
  JOIN VORDO_PCP.FAMILIA_MATERIA_PRIMA FMP ON FMP.CODIGO_MATERIAL = M.CODIGO_MATERIAL
  JOIN VORDO_PCP.FAMILIA F ON F.ID_FAMILIA = FMP.ID_FAMILIA
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND F.REFERENCIA_RASTREABILIDADE <> :REFERENCIA
 ORDER BY CR.ID_COMPOSICAO_RASTREABILIDADE)SQL";

// A weighing of the order with this label (either printing of its side).
const char *const kSqlJaPesadaNaOrdem = R"SQL(SELECT /*PRG #5107*/ ID_PESAGEM_DESOSSA
  FROM VORDO_PEC.PESAGEM_DESOSSA
 WHERE ETIQUETA_RASTREABILIDADE IN (:ETIQUETA, :CODBARRA)
   AND ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO
 LIMIT 1)SQL";

// The age class is joined with LEFT JOIN, so a record without one is still found and reports 0 to
// 0 months instead of looking like a missing record.
const char *const kSqlRegistroDaEtiqueta = R"SQL(SELECT /*PRG #5107*/ R.ID_CARCACA_PESAGEM, R.ID_ENDERECO_ALMOXARIFADO,
       R.DATA_ABATE, R.ID_ESPECIE, R.ID_TIPIFICACAO, R.ID_QUALIDADE,
       COALESCE(R.RESULTADO_CLASSIFICACAO, 'AA') AS RESULTADO_CLASSIFICACAO,
       COALESCE(I.MESES_INICIO, 0) AS IDADE_MINIMA, COALESCE(I.MESES_FIM, 0) AS IDADE_MAXIMA
  FROM VORDO_PEC.REGISTRO_ABATE R
  LEFT JOIN VORDO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE
 WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE)SQL";

// The column name travels as a bound value and the CASE picks the flag. A name outside A1 to B3
// gives NULL, which is not 1, so no row comes back and the quarter counts as not read.
bool flagLido(Database &db, double idRegistroAbate, const QString &campo)
{
    Query q(db, QString::fromLatin1(kSqlVerificaRegistroAbate));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate);
    q.bind(QStringLiteral("CAMPO"), campo);
    return q.first();
}

// 5.3-5.4. The piece and side positions, and whether this quarter (or a quarter the product
// also takes from this side) was read already.
std::optional<Recusa> verificarPecaELado(Database &db, const EntradaQuarteio &e, const QString &leitura,
                                         double idRegistroAbate)
{
    // Indexing is valid because the caller has already refused reads that are not 16 characters
    // long. In R000000001234512 the record is 12345, the side at index 14 is 1 and the piece at
    // index 15 is 2.
    const QChar peca = leitura[15];
    const QChar lado = leitura[14];
    if (peca < u'1' || peca > u'3')
        return novaRecusa(textoRecusa(textos::kQuarteioOrigem, {QString(peca)}), 23, FormaMensagem::Janela, true,
                          Cauda::Digitacao);
    if (lado != u'1' && lado != u'2')
        return novaRecusa(textoRecusa(textos::kQuarteioBanda, {QString(lado)}), 23, FormaMensagem::Janela, true,
                          Cauda::Digitacao);
    // The id is 0 here when the 13 characters are not a number or are not above zero. There is no
    // flag to look up then, but the position refusals above have still had their turn.
    if (idRegistroAbate == 0)
        return std::nullopt; // the record's own refusal follows
    // The side digit becomes the letter of the flag columns: side 1 with piece 2 asks for A2, side
    // 2 with piece 3 asks for B3.
    const QString letra = lado == u'1' ? QStringLiteral("A") : QStringLiteral("B");
    const Recusa jaLida =
        novaRecusa(textoRecusa(textos::kQuarteioJaFoiLida), 23, FormaMensagem::Janela, true, Cauda::Digitacao);
    if (flagLido(db, idRegistroAbate, letra + peca))
        return jaLida;
    // The code is bound as an integer, so a product field that is empty or holds letters skips the
    // composition check and leaves the quarter's own flag as the sole test.
    bool codigoNumerico = false;
    const qlonglong codigo = e.codigoProduto.trimmed().toLongLong(&codigoNumerico);
    if (!codigoNumerico)
        return std::nullopt;
    // A product made from several piece types uses them from the same side. If piece 1 of side A
    // is read and the product also takes piece 3, a flag already set in A3 refuses the read
    // although A1 is still free.
    Query parceiros(db, QString::fromLatin1(kSqlVerificaComposicao));
    parceiros.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
    parceiros.bind(QStringLiteral("REFERENCIA"), int(peca.unicode() - u'0'));
    parceiros.exec();
    while (parceiros.next()) {
        const QString campo = letra + QString::number(parceiros.integer(QStringLiteral("REFERENCIA_RASTREABILIDADE")));
        if (flagLido(db, idRegistroAbate, campo))
            return jaLida;
    }
    return std::nullopt;
}

// 5.6. A label weighed for the order already, or collected already for the hook rack.
std::optional<Recusa> verificarJaLida(Database &db, const EntradaQuarteio &e, const QString &codBarra)
{
    // Two spellings are searched because the stored label may hold the side as it was printed in
    // the field or as the normalised digit.
    Query q(db, QString::fromLatin1(kSqlJaPesadaNaOrdem));
    q.bind(QStringLiteral("ETIQUETA"), e.etiquetaCampo.trimmed());
    q.bind(QStringLiteral("CODBARRA"), codBarra);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), e.etiqueta.idOrdemSelecionada);
    if (q.first())
        return novaRecusa(textoRecusa(textos::kQuarteioJaLida), 30, FormaMensagem::Janela, true, Cauda::Digitacao);
    // The callback may be left unset by the station, and calling an empty std::function throws,
    // hence the test before the call. It covers labels collected for the rack that the query above
    // did not find as weighings of the order.
    if (e.jaLidaNaGancheira && e.jaLidaNaGancheira(codBarra))
        return novaRecusa(textoRecusa(textos::kQuarteioJaLida), 30, FormaMensagem::Dialogo, false, Cauda::Digitacao);
    return std::nullopt;
}

// 5.7-5.10. The carcass's slaughter record, its carcass weighing and its slaughter day.
std::optional<Recusa> lerCarcaca(Database &db, const EntradaQuarteio &e, const QString &numeroRegistro,
                                 ResultadoQuarteio &r)
{
    Query q(db, QString::fromLatin1(kSqlRegistroDaEtiqueta));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), r.idRegistroAbate);
    if (!q.first())
        return novaRecusa(textoRecusa(textos::kRegistroNaoEncontrado, {numeroRegistro}), 20, FormaMensagem::Janela,
                          true, Cauda::Digitacao);
    // The reception type comes from the lot found for the read. Without a lot, or with no type for
    // it, X takes its place, which is none of the received types tested below.
    r.tipoRecepcao = e.lote ? tipoRecepcaoDoLote(db, e.lote->idLoteEntrada) : QString();
    if (r.tipoRecepcao.isEmpty())
        r.tipoRecepcao = QStringLiteral("X");
    r.idCarcacaPesagem = q.num(QStringLiteral("ID_CARCACA_PESAGEM"));
    const bool recebida = r.tipoRecepcao == QLatin1String("R") || r.tipoRecepcao == QLatin1String("E") ||
                          r.tipoRecepcao == QLatin1String("C");
    // A received carcass may have no weighing of its own. The id 1 lets it pass the refusal for a
    // missing weighing below, so it must not be used as proof that such a weighing exists.
    if (r.idCarcacaPesagem == 0 && recebida)
        r.idCarcacaPesagem = 1;
    // These values are copied before the two refusals that follow, so a result refused for a
    // missing weighing or a different day still holds the carcass data.
    r.minimoMesesCronologia = q.num(QStringLiteral("IDADE_MINIMA"));
    r.maximoMesesCronologia = q.num(QStringLiteral("IDADE_MAXIMA"));
    r.idEnderecoAlmoxarifado = q.num(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    r.dataAbate = q.value(QStringLiteral("DATA_ABATE")).toDate();
    r.idEspecie = q.value(QStringLiteral("ID_ESPECIE"));
    r.idTipificacao = q.value(QStringLiteral("ID_TIPIFICACAO"));
    r.idQualidade = q.value(QStringLiteral("ID_QUALIDADE"));
    if (r.idCarcacaPesagem == 0)
        return novaRecusa(textoRecusa(textos::kSemPesagemCarcaca), 20, FormaMensagem::Dialogo, true, Cauda::Digitacao);
    const QDate dataOrdem = e.etiqueta.dataAbateOrdem;
    // Without a valid order date the comparison is skipped. With one, a record that has no
    // slaughter date gives an invalid QDate, which differs from it and is refused.
    if (dataOrdem.isValid() && r.dataAbate != dataOrdem)
        return novaRecusa(textoRecusa(textos::kAbateDiferenteDoLote, {dataCurta(r.dataAbate), dataCurta(dataOrdem)}),
                          20, FormaMensagem::Dialogo, true, Cauda::Digitacao);
    return std::nullopt;
}

// 6. Quartering labels not printed: the read names the quarter whose box is read instead.
std::optional<Recusa> localizarCaixaDoQuarteio(Database &db, const QString &leitura, ResultadoQuarteio &r)
{
    bool ok = false;
    r.idRegistroAbate = leitura.mid(1, 13).toDouble(&ok);
    r.banda = leitura.size() >= 15 ? leitura.mid(14, 1).toDouble() : 0;
    // The piece type was taken from the read by the caller before this runs, and the record and
    // side come from the read's own positions. The whole read is bound as well, next to its parts.
    Query q(db, QString::fromLatin1(estacao::kSqlRegistroQuarteio));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), r.idRegistroAbate);
    q.bind(QStringLiteral("TIPO_PECA"), r.tipoPeca);
    q.bind(QStringLiteral("BANDA"), r.banda);
    q.bind(QStringLiteral("numero_caixa"), leitura);
    if (!q.first())
        return novaRecusa(textoRecusa(textos::kSemQuarteioGerado), 20, FormaMensagem::Dialogo, true,
                          Cauda::DigitacaoSemGancheira, false);
    r.caixaDoQuarteio = q.text(QStringLiteral("CodBarra"));
    return std::nullopt;
}

} // namespace

// The inspection service is checked before the two ways part, so it applies to both. Callers must
// look at the refusal first, and then at caixaDoQuarteio: when that is filled, no carcass data was
// read.
ResultadoQuarteio validarEtiquetaQuarteio(Database &db, const EntradaQuarteio &e)
{
    ResultadoQuarteio r;
    // Stores the outcome of a step and tells whether to stop. A step that passes hands over an
    // empty optional, which leaves the result accepted.
    auto parar = [&r](std::optional<Recusa> recusa) {
        r.recusa = std::move(recusa);
        return r.recusa.has_value();
    };
    // 1. Both printings of a side are one code.
    const QString leitura = normalizarLadoQuarteio(e.leitura.trimmed());
    r.codBarra = leitura;
    const bool modoLeitor = e.formaEntrada == 2 || e.formaEntrada == 3;

    // 3.
    if (modoLeitor) {
        // The length is tested before the piece type is taken from the code, and this is the one
        // refusal that also hides the message panel.
        if (leitura.size() != 16) {
            r.ocultarMensagem = true;
            parar(novaRecusa(textoRecusa(textos::kQuarteioInvalida), 27, FormaMensagem::Dialogo, true,
                             Cauda::DigitacaoSemGancheira, false));
            return r;
        }
        r.tipoPeca = tipoPecaDaLeitura(leitura, true);
    }
    // 4. The inspection service of the lot found for the read.
    if (e.lote && parar(verificarSif(db, *e.lote, e.etiqueta)))
        return r;

    // This way ends here with or without a refusal, ahead of the entry-mode test below, so mode 2
    // is accepted when quartering labels are not printed and refused when they are.
    if (!e.imprimeEtiquetaQuarteio && modoLeitor) {
        parar(localizarCaixaDoQuarteio(db, leitura, r));
        return r;
    }

    // 5.1-5.2.
    if (e.formaEntrada != 3) {
        parar(
            novaRecusa(textoRecusa(textos::kQuarteioFormaEntrada), 20, FormaMensagem::Dialogo, true, Cauda::Digitacao));
        return r;
    }
    if (leitura.size() != 16 || !leitura.startsWith(u'R')) {
        parar(
            novaRecusa(textoRecusa(textos::kQuarteio16Posicoes), 27, FormaMensagem::Dialogo, false, Cauda::Digitacao));
        return r;
    }
    // 5.3-5.5. A record number that is not a number refuses after the position checks.
    const QString numeroRegistro = leitura.mid(1, 13);
    bool numerico = false;
    const qlonglong registro = numeroRegistro.toLongLong(&numerico);
    // Text and numbers not above zero both become 0, which tells the position check to skip its
    // flag lookups. The non-numeric case is refused right after it.
    const double idRegistro = numerico && registro > 0 ? double(registro) : 0;
    if (parar(verificarPecaELado(db, e, leitura, idRegistro)))
        return r;
    if (!numerico) {
        parar(novaRecusa(textoRecusa(textos::kRegistroInvalido, {numeroRegistro}), 20, FormaMensagem::Janela, true,
                         Cauda::Digitacao));
        return r;
    }
    // Thirteen digits stay below 2^53, so the conversion to double keeps the record number exact.
    r.idRegistroAbate = double(registro);
    r.banda = leitura.mid(14, 1).toDouble();
    // 5.6-5.10.
    if (parar(verificarJaLida(db, e, leitura)))
        return r;
    // The number is formatted again for the message, so 0000000012345 is shown as 12345.
    parar(lerCarcaca(db, e, QString::number(registro), r));
    return r;
}

} // namespace rastreio
