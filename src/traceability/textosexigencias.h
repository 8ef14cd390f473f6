/*
 * Holds the message texts as constants, each marked for translation under the context
 * "ValidacaoEtiqueta". `QT_TRANSLATE_NOOP` returns the literal unchanged, so a constant is still
 * Portuguese until it is translated at run time with that same context. The literal is also the
 * translation key: changing even a space or a line break detaches it from its existing
 * translations. The numbered placeholders fix which value goes where, so the order of the values
 * supplied must change together with them.
 */
#pragma once

#include <QtGlobal>

// The operator texts of quartering labels and of the destination markets' requirements, in
// Portuguese, with %1 … for the values they show; translated and filled by `textoRecusa`.
namespace rastreio::textos {

// Destination requirements, in the order they are checked.
inline constexpr const char *kNaoGeradaQuarteio = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta",
    "A etiqueta lida não foi gerada pela pesagem de Quarteio!\nNão é possível obter dados necessários para validação "
    "de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !\nEsta etiqueta não pode ser lida "
    "nesta O.P.!");
// %1 is the destination market for which the lot was declassified.
inline constexpr const char *kLoteDesclassificado =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida!\nEsta carcaça pertence a um lote desclassificado "
                                           "para o Mercado de Destino %1!");
// Concerns a market with no origins registered at all; an origin that is registered but does not
// match has the next text.
inline constexpr const char *kSemProcedencias = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de "
                         "Produção.\nAcesse o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!");
// %1 and %2 describe the order's destination market, %3 and %4 what the carcass is qualified for.
inline constexpr const char *kProcedenciaNaoPermitida = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "O Mercado Destino \"%1\" - %2 da O.V. não permite carcaças habilitada para \"%3\" - %4");
// %1 is the market and %2 the refused Chile classification.
inline constexpr const char *kClassificacaoChile =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "O Mercado Destino \"%1\" da O.V. não permite a Classificação Chile \"%2\"");
// For an order that has no slaughter date, where the comparison of dates in the next text would
// have nothing to show.
inline constexpr const char *kSemDataAbateOrdem =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não Pemitida! É necessário informar a Data de Abate para a Ordem "
                                           "de Produção na Aba \"Lote Matéria-Prima\".");
// %1 is the order's slaughter date and %2 the carcass's. %3 stands on a line of its own for the
// reason the dates must agree.
inline constexpr const char *kDataAbateDiferente = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça "
                         "(%2). \n%3");
// This and the next text begin with "E o destino", worded to continue a sentence about differing
// dates rather than to stand alone. This one blames the sales order's destination, the next the
// M.I. destination.
inline constexpr const char *kMotivoDataOrdemVenda = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "E o destino informado na Ordem de Venda exige que essas datas sejam iguais!");
inline constexpr const char *kMotivoDataMercadoInterno =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "E o destino M.I. exige que essas datas sejam iguais!");
// For a carcass without a PH value, identified by slaughter date (%1) and sequence (%2).
inline constexpr const char *kSemPh =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "PH não informado para esta Carcaça!\nData Abate: %1\nSequência: %2");
// %1 is the carcass's PH; %2 and %3 are the lower and upper ends of the market's range.
inline constexpr const char *kPhFora = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "Esta carcaça não está classificada por PH!\nPH Carcaça = %1\nPH Mercado Destino = %2 a %3");
// Names "EX" as the only accepted classification; the next text is for the case where "NR" is
// accepted as well.
inline constexpr const char *kNaoExportavel =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta",
                      "Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \nE o destino "
                      "informado na Ordem de Venda exige que o PH seja verificado.!!");
inline constexpr const char *kNaoExportavelNemNR =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta",
                      "Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não Exportável na "
                      "Digitação de PH. \nE o destino informado na Ordem de Venda exige que o PH seja verificado.!!");
inline constexpr const char *kCamaraNaoMaturada = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!");
// %1 is the maturation time in hours and %3 the interval in hours between the chamber's closing
// and opening, with %2 in brackets after the chamber. The two hour values are easily swapped, as
// they read alike.
inline constexpr const char *kMaturacaoCurta = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta",
    "A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da "
    "câmara (%2) - %3 hora(s) -. \nE o destino informado na Ordem de Venda exige que seja maior ou igual.!!");
// Unlike the lot text above, this one is about the single carcass and lists the reasons in %2.
inline constexpr const char *kCarcacaDesclassificada =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não Permitida! Carcaça foi Desclassificada para o Mercado de "
                                           "Destino %1\nMotivo(s) :%2");
// %1 and %2 are the carcass's chronology, %3 and %4 the range the destination accepts.
inline constexpr const char *kCronologia = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta",
    "Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que prevê Cronologia de "
    "\"%3 à %4\". \nO destino informado na Ordem de Venda exige que a Cronologia seja válida!!");

// Quartering labels.
inline constexpr const char *kQuarteioInvalida = QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Etiqueta inválida!");
// The label itself may be good: the operator has to switch the entry form to "Leitor e Balança".
inline constexpr const char *kQuarteioFormaEntrada = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "Operação não permitida!\nPara ler etiqueta da Rastreabilidade é necessário informar a forma "
                         "entrada \"Leitor e Balança\"!");
// States the length of 16 inside the text, without a placeholder, so a change of the barcode
// length must be made here too.
inline constexpr const char *kQuarteio16Posicoes =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Código de Barras Inválido!\nCodBar deve ter 16 posições!");
// %1 shows the origin taken from the barcode, and the band in the next text likewise, so the
// operator sees which part was refused.
inline constexpr const char *kQuarteioOrigem =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Código de Barras com Origem (%1) Inválida!");
inline constexpr const char *kQuarteioBanda =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Código de Barras com Banda (%1) Inválida!");
// A separate text from `kQuarteioJaLida`: the wordings differ, so each has its own translation
// entry.
inline constexpr const char *kQuarteioJaFoiLida = QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "A Etiqueta já foi lida!");
// Says the slaughter record %1 is invalid, whereas `kRegistroNaoEncontrado` says it was not found.
inline constexpr const char *kRegistroInvalido = QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Registro Abate(%1) Inválido!");
inline constexpr const char *kQuarteioJaLida = QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Etiqueta já Lida!");
inline constexpr const char *kRegistroNaoEncontrado =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Registro Abate (%1) não encontrado!");
inline constexpr const char *kSemPesagemCarcaca =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Não foi encontrada a pesagem da carcaça para esta etiqueta lida!");
// %1 is the slaughter date the label belongs to and %2 the lot whose date differs.
inline constexpr const char *kAbateDiferenteDoLote =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida!\nEsta etiqueta pertence ao abate de \"%1\", "
                                           "diferente da data de abate informada no lote \"%2\"!");
inline constexpr const char *kSemQuarteioGerado =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida!\nNão foi gerado Quarteio para esta Etiqueta!");

// The raw material against its order.
inline constexpr const char *kProcedenciaNaoPermitidaOrdem = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"%1\" e não está "
                         "permitida para esta Ordem de Produção! Procedências permitidas: (%2)!");
// For an order that permits no origin at all, where the list of permitted origins in the text
// above would be empty.
inline constexpr const char *kNenhumaProcedencia = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.");
// %1 is the lot, %2 its sequence and %3 the production order whose raw material lacks them.
inline constexpr const char *kLoteAbateNaoCadastrado =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na "
                                           "Matéria-Prima da OP %3! Verifique!");
// %1 is the raw material lot, %2 the production order and %3 the reception that did not include
// the product.
inline constexpr const char *kProdutoNaoRecepcionado =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Produto não permitido!\nO lote de matéria prima %1 da Ordem de Produção %2 "
                                           "está relacionado à recepção [%3] e este produto não foi recepcionado!");

} // namespace rastreio::textos
