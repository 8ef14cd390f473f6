/*
 * Holds the Portuguese operator messages of label validation as compile-time constants, each
 * marked for translation but not translated here. A refusal passes one of them to `textoRecusa`,
 * which looks it up under `kContexto` and then puts the values in place of the markers. The
 * Portuguese text is itself the lookup key, so changing a character here detaches the Spanish and
 * English entries until the translation files are updated. The markers of a text must agree in
 * number and order with the values given where the refusal is built.
 */
#pragma once

#include <QtGlobal>

// The operator texts of label validation, in Portuguese, with %1 … for the values they
// show. Listed here, in a header the screens' translation scan reads, so that the Spanish and
// English texts are kept with the screens' own; `textoRecusa` translates and fills them.
namespace rastreio::textos {

// Must stay equal to the context literal repeated in each QT_TRANSLATE_NOOP below. The scan needs
// a plain literal there, so the constant cannot replace it, and a mismatch would make the lookup
// fall back to Portuguese.
inline constexpr const char *kContexto = "ValidacaoEtiqueta";

inline constexpr const char *kGancheira =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida.\n A Etiqueta lida pertence à Gancheira %1 !");
inline constexpr const char *kCodigoInvalido = QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Código de Barras Inválido!");
inline constexpr const char *kDevolucaoAberta = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta",
    "Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em aberto! É necessário "
    "concluir a Devolução para efetuar a saida desta etiqueta!");
inline constexpr const char *kSemRastreio =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida! Etiqueta lida não possui o Rastreio informado !");
inline constexpr const char *kRastreioDivergente =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida! Rastreio da Ordem de Produção esta divergente do "
                                           "rastreio da etiqueta Lida ( %1 ) !");
// Chosen instead of `kVencida` when the box is read as part of a pallet. %1 is the validity date,
// and the parentheses stay empty when the lot has none.
inline constexpr const char *kVencidaPallet =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta",
                      "Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!");
inline constexpr const char *kVencida = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "Operação não permitida! Produto com data validade vencida (%1)! Verifique!");
// Used when a blocked lot has no row in the blocking history, so there is no sector or reason to
// show.
inline constexpr const char *kBloqueadoSemHistorico =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida! Esse produto foi bloqueado pelo processo de "
                                           "Bloqueio Produção dentro deste Pallet! Verifique!");
inline constexpr const char *kBloqueado =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida! Esse produto foi bloqueado pelo Setor: %1-%2! Pelo "
                                           "motivo: %3-%4! Verifique!");
inline constexpr const char *kBloqueadoPallet =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida! Existem etiquetas bloqueadas pelo Setor: %1-%2! "
                                           "Pelo motivo: %3-%4 dentro deste Pallet! Verifique!");
inline constexpr const char *kAlmoxarifadoDevolucao = QT_TRANSLATE_NOOP(
    "ValidacaoEtiqueta", "Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"%1\".\n É "
                         "Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o "
                         "Almoxarifado de Produção!");
inline constexpr const char *kQuebraFrio =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!");
// %1 is the SIF of the lot, %2 and %3 are the order and table numbers, and %4 is the SIF
// registered for the order.
inline constexpr const char *kSif =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Não é permitido gravar o SIF %1!\nO lote de Matéria-Prima %2, da Ordem de "
                                           "Produção %3 pertence ao SIF %4!");
// Says that no stock lot was found for the box number. `kNaoLocalizada` comes later, when a lot
// was found but its quartering data was not.
inline constexpr const char *kInexistente = QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Etiqueta Inexistente!");
inline constexpr const char *kPesadaEmOutraEstacao =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "A caixa %1 acabou de ser pesada em outra estação (%2)!");
inline constexpr const char *kJaLida = QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Etiqueta já lida na Desossa!");
// %1 is the reception of the lot read and %2 the one the order works with. `kSemRecepcao` has only
// the second, because that lot has no reception to show.
inline constexpr const char *kRecepcaoDiferente =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima "
                                           "Informada está com à ( %2) ");
inline constexpr const char *kSemRecepcao =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está "
                                           "com a Recepção ( %1) ");
inline constexpr const char *kNaoLocalizada =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "A Etiqueta lida não foi localizada no sistema!");
inline constexpr const char *kPesoZero =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!");
inline constexpr const char *kOPAtiva =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP "
                                           "Ativas! Verifique!");
// Shares one list of values with `kNaoPodeSobra`: table number, product code, product description.
// Keep the markers of both texts in that order.
inline constexpr const char *kPrecisaSobra =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2%3 "
                                           "precisa ser do tipo sobra de produção!");
inline constexpr const char *kNaoPodeSobra =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 "
                                           "foi indicado que a Materia-Prima %2%3 deve ser de produção normal!");
inline constexpr const char *kPecas =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a "
                                           "Quantidade Máxima Configurada nos Parâmetros da Produção.");
inline constexpr const char *kProduto = QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "É necessário informar o produto!");
inline constexpr const char *kDataAbate =
    QT_TRANSLATE_NOOP("ValidacaoEtiqueta", "Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!");

} // namespace rastreio::textos
