// Pallets and loads grouped by lot at the station: an ordinary pallet validated box by box and
// recorded at once, a tendal pallet and a grouped load prepared from one read and weighed as a
// whole. The shares, the boxes taken and the statements live in traceability/.
#include "framework/mensagem.h"
#include "framework/numedit.h"
#include "plugin/database.h"
#include "plugin/errordialog.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "station/totais.h"
#include "traceability/rateiopallet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <optional>

using namespace estacao;
using namespace rastreio;

namespace {

QString numeroInteiroTexto(double valor)
{
    return QString::number(valor, 'f', 0);
}

// The error box of a load whose write failed: the server's text and that nothing was kept.
void mostrarErroGravacao(QWidget *pai, const std::exception &e)
{
    QString texto = QString::fromUtf8(e.what());
    if (auto *db = dynamic_cast<const DbError *>(&e))
        texto = TF_Erro::mensagemDeUmaLinha(TF_Erro::traduzirMensagem(db->message()));
    QMessageBox caixa(QMessageBox::Critical, QStringLiteral(".:: Erro ::."),
                      texto + QLatin1Char('\n') +
                          QCoreApplication::translate("TF_PesagemDesossaDetalhe",
                                                      "Problemas ao confirmar processo. Processo cancelado!"),
                      QMessageBox::Ok, pai);
    caixa.exec();
}

QList<CaixaCarga> cargaDoPallet(const QList<CaixaPallet> &caixas)
{
    QList<CaixaCarga> carga;
    for (const CaixaPallet &c : caixas)
        carga.append(
            CaixaCarga{c.numeroCaixa, c.idPallet, c.idLoteEntrada, c.codigoProduto, c.peso, c.pesoTotal, c.pesoTotal});
    return carga;
}

} // namespace

// The progress of a pass over the boxes of a load, and the window's pending messages: often
// enough for the screen to stay responsive (every 50 ms and at the last box), seldom enough
// that drawing does not cost more than the boxes themselves.
void TF_PesagemDesossaDetalhe::mostrarProgresso(int atual, int total)
{
    static QElapsedTimer ultimo;
    if (atual != 1 && atual != total && ultimo.isValid() && ultimo.elapsed() < 50)
        return;
    ultimo.start();
    pnlProgresso->setText(tr(".. Aguarde executando validações") + QStringLiteral(" %1/%2").arg(atual).arg(total));
    pnlProgresso->show();
    QCoreApplication::processEvents();
    if (atual == total)
        liberarMemoria();
}

void TF_PesagemDesossaDetalhe::guardarCarga(const QList<CaixaCarga> &carga, QStandardItemModel *cds)
{
    cds->clear();
    cds->setHorizontalHeaderLabels({QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("CODBAR_ETIQUETA"),
                                    QStringLiteral("PESO_LOTE_ENTRADA"), QStringLiteral("PESO_TOTAL"),
                                    QStringLiteral("PESO_TOTAL_PALLET"), QStringLiteral("ID_ETIQUETA"),
                                    QStringLiteral("ID_PALLET")});
    for (const CaixaCarga &c : carga) {
        QList<QStandardItem *> linha;
        for (const QVariant &v :
             {QVariant(c.codigoProduto), QVariant(c.numeroCaixa), QVariant(c.peso), QVariant(c.pesoTotal),
              QVariant(c.pesoTotalPallet), QVariant(c.idLoteEntrada), QVariant(c.idPallet)}) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            linha.append(item);
        }
        cds->appendRow(linha);
    }
}

void TF_PesagemDesossaDetalhe::esquecerCarga(QList<CaixaCarga> &carga, QStandardItemModel *cds)
{
    carga.clear();
    cds->clear();
}

void TF_PesagemDesossaDetalhe::desmontarPallet(double idPallet)
{
    rastreio::desmontarPallet(dataBase(), idPallet);
}

// The pallet branch of the read dispatch: a tendal pallet is prepared for the scale; an
// ordinary one is validated box by box and recorded in one transaction.
void TF_PesagemDesossaDetalhe::alimentarPallet()
{
    const double ordemAntes = idOrdemSelecionada();
    // 1.
    ValidandoPallet = true;
    const auto fimValidacao = qScopeGuard([this] { ValidandoPallet = false; });
    vLendoPalletTendal = alimentarPalletTendal();
    vLendoPallet = false;
    if (!vLendoPalletTendal && v_erro)
        return;
    // 2.
    vLendoPallet = true;
    if (vLendoPalletTendal)
        return;
    // 3.
    if (formaEntrada() != Leitor && versaoControleEstoque == 1) {
        TocarSom(1);
        mostrarMensagem(tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! "), 20);
        limparEtiqueta();
        return;
    }
    // 4.
    const qint64 numero = numeroPallet(CodBarra);
    const QList<CaixaPallet> caixas =
        lerPallet(dataBase(), numero, F_PesagemDesossa->Q_PesagemDesossa.num(QStringLiteral("ID_FAMILIA")));
    if (caixas.isEmpty()) {
        TocarSom(1);
        mostrarMensagem(tr("Não foi encontrado o Pallet ") + CodBarra.trimmed().mid(1) +
                            tr(", verifique se o mesmo foi desmontado!"),
                        16);
        limparEtiqueta();
        return;
    }
    // 5-8.
    const auto esconderProgresso = qScopeGuard([this] { pnlProgresso->hide(); });
    if (!validarCaixasPallet(caixas, ordemAntes))
        return;
    ValidandoPallet = false;
    // 9.
    gravarPallet(caixas);
}

// The validation pass before the pallet is recorded: the products of the boxes against the
// order's family. False when the read ends here.
bool TF_PesagemDesossaDetalhe::validarCaixasPallet(const QList<CaixaPallet> &caixas, double ordemAntes)
{
    QStringList estrangeiros;
    QString anterior = QStringLiteral("0");
    for (qsizetype i = 0; i < caixas.size(); ++i) {
        const CaixaPallet &c = caixas[i];
        // 6.1.
        if (c.codigoProduto != anterior) {
            Edit3->setText(c.codigoProduto);
            Edit3Exit();
            anterior = c.codigoProduto;
        }
        // 6.2.
        if (formaEntrada() != Leitor && versaoControleEstoque == 2) {
            TocarSom(1);
            mostrarMensagem(tr("É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de "
                               "Pallet! "),
                            20);
            limparEtiqueta();
            v_erro = true;
            return false;
        }
        // 6.3.
        if (!c.materiaPrimaDaFamilia && !estrangeiros.contains(c.codigoProduto))
            estrangeiros << c.codigoProduto;
        // 6.4-6.5.
        CodBarra = c.numeroCaixa;
        m_sessao.definirLote(c.idLoteEntrada);
        if (c.numeroCaixa.startsWith(u'R') && !destinoDaCaixa(c.numeroCaixa, &c)) {
            v_erro = true;
            return false;
        }
        mostrarProgresso(int(i + 1), int(caixas.size()));
    }
    // 7.
    if (!estrangeiros.isEmpty()) {
        TocarSom(1);
        mostrarMensagem(tr("O(s) Produto(s) ") + estrangeiros.join(QStringLiteral(", ")) +
                            tr(" não pertence à Família ") +
                            F_PesagemDesossa->Q_PesagemDesossa.text(QStringLiteral("DESC_FAMILIA")),
                        27);
        limparEtiqueta();
        if (Q_OrdemProducao.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordemAntes)) {
            cmbOrdemProducao->setCurrentIndex(Q_OrdemProducao.recNo());
            F_PesagemDesossa->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordemAntes);
            cmbOrdemProducaoClick();
        }
        ValidandoPallet = false;
        Edit6->setFocus();
        return false;
    }
    return true;
}

// Every box of the pallet passes the box label's checks and the ERP records them all, in one
// transaction: one refused box leaves nothing of the pallet and the pallet assembled.
bool TF_PesagemDesossaDetalhe::gravarPallet(const QList<CaixaPallet> &caixas)
{
    const double idPallet = caixas.first().idPallet;
    std::optional<Recusa> recusa;
    bool alterado = false;
    bool gravou = false;
    lendo_pallet = true;
    const auto fim = qScopeGuard([this] {
        lendo_pallet = false;
        pnlProgresso->hide();
    });
    try {
        Transaction tx(dataBase());
        // Another station feeding the same pallet waits here until this one is done, and then
        // finds the boxes gone.
        alterado = bloquearPallet(dataBase(), idPallet) != caixas.size();
        // Every box passes the box label's rules, on what a few statements read for all of them.
        QStringList numeros;
        for (const CaixaPallet &c : caixas)
            numeros << c.numeroCaixa;
        ConsultasPallet consultas(dataBase(), numeros,
                                  F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA")));
        for (qsizetype i = 0; i < caixas.size() && !alterado; ++i) {
            const CaixaPallet &c = caixas[i];
            CodBarra = c.numeroCaixa;
            Edit6->setText(c.numeroCaixa);
            m_sessao.definirLote(c.idLoteEntrada);
            const ResultadoEtiqueta r =
                validarEtiquetaCaixa(consultas, entradaEtiqueta(c.numeroCaixa), ModoValidacao::Leitura);
            if (r.recusa) {
                recusa = r.recusa;
                break;
            }
            aplicarEtiqueta(r);
            mostrarProgresso(int(i + 1), int(caixas.size()));
        }
        CodBarra.clear();
        Edit6->clear();
        if (!recusa && !alterado) {
            RegistrosPallet registros;
            const Dataset &ordem = F_PesagemDesossa->Q_PesagemDesossa;
            registros.idPallet = idPallet;
            registros.idTabelaPcp = Q_OrdemProducao.recNo() >= 0 ? Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP"))
                                                                 : ordem.num(QStringLiteral("ID_TABELA_PCP"));
            auto chave = [](const QComboBox *combo, const Dataset &lista, const char *coluna) {
                return combo->currentIndex() < 0 ? QVariant()
                                                 : lista.fieldAt(combo->currentIndex(), QString::fromLatin1(coluna));
            };
            registros.idTipificacaoGado = chave(DBLookupComboBox2, Q_SiglaTipificacao, "ID_TIPIFICACAO_GADO");
            registros.idEspecieGado = chave(DBLookupComboBox1, Q_Especie, "ID_ESPECIE_GADO");
            registros.idQualidadeCarcaca = chave(DBLookupComboBox3, Q_QualidadeCarcaca, "ID_QUALIDADE_CARCACA");
            registros.idEndereco = chave(DBLookupComboBox4, Q_Enderecamento, "ID_ENDERECO_ALMOXARIFADO");
            registros.nomeTerminal = nomeTerminal;
            // The boxes are recorded with their own stock weights: no tare was taken off them.
            registros.tara = 0;
            incluirRegistrosPallet(dataBase(), registros);
            desmontarPallet(idPallet);
            tx.commit();
            gravou = true;
        }
    } catch (const std::exception &e) {
        pnlProgresso->hide();
        mostrarErroGravacao(this, e);
        v_erro = true;
    }
    // Refusals are told once nothing is held any more.
    if (alterado) {
        TocarSom(1);
        mostrarMensagem(tr("O Pallet ") + numeroInteiroTexto(idPallet) +
                            tr(" foi alterado por outra estação! Leia o pallet novamente."),
                        20);
        v_erro = true;
    }
    if (recusa)
        recusarLeitura(*recusa);
    AtualizaGrids();
    if (!gravou)
        LimpaDados();
    Edit6->setEnabled(parametroPeriferico.TipoLeitor != QLatin1String("S"));
    if (Edit6->isEnabled() && Edit6->isVisible())
        Edit6->setFocus();
    return gravou;
}

bool TF_PesagemDesossaDetalhe::destinoDaCaixa(const QString &numeroCaixa, const CaixaPallet *etiqueta)
{
    // The side at position 15: "A" is side 1, "B" side 2.
    QString lado = numeroCaixa.mid(14, 1);
    if (lado == QLatin1String("A"))
        lado = QStringLiteral("1");
    else if (lado == QLatin1String("B"))
        lado = QStringLiteral("2");
    leituraEtiqueta.loteEntrada =
        lerLoteEntrada(dataBase(), numeroCaixa, F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA")));
    if (!etiqueta)
        m_sessao.definirCarcaca(0, 0);
    // A refusal shown is never passed over: either check stops the load.
    if (!verificarExigenciasDestino(lado))
        return false;
    return !etiqueta ||
           verificarExigenciasDestinoEtiqueta(numeroCaixa, etiqueta->idRegistroAbate, lado, etiqueta->idCarcacaPesagem);
}

bool TF_PesagemDesossaDetalhe::alimentarPalletTendal()
{
    const int empresa = F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA"));
    const qint64 numero = numeroPallet(CodBarra);
    const QList<CaixaPallet> caixas =
        lerPallet(dataBase(), numero, F_PesagemDesossa->Q_PesagemDesossa.num(QStringLiteral("ID_FAMILIA")));
    // 1.
    if (!caixas.isEmpty()) {
        Edit3->setText(caixas.first().codigoProduto);
        leituraEtiqueta.loteEntrada = lerLoteEntrada(dataBase(), caixas.first().numeroCaixa, empresa);
        Edit3Exit();
    }
    // 2.
    if (!CodBarra.startsWith(u'P') || formaEntrada() != LeitorEBalanca)
        return false;
    // 7.
    const auto painel = qScopeGuard([this] { pnlMensagem->setVisible(formaEntrada() == LeitorEBalanca && !v_erro); });
    // 3.
    esquecerCarga(palletTendal, cdsPalletTendal);
    if (caixas.isEmpty()) {
        mostrarMensagem(tr("Pallet não Encontrado!"), 20);
        rearmarLeitor();
        TocarSom(1);
        v_erro = true;
        return false;
    }
    // 4.
    if (caixasTendal(dataBase(), numero) != caixas.size())
        return false;
    // 5.
    for (const CaixaPallet &c : caixas) {
        CodBarra = c.numeroCaixa;
        if (c.numeroCaixa.startsWith(u'R') && !destinoDaCaixa(c.numeroCaixa, nullptr)) {
            rearmarLeitor();
            v_erro = true;
            m_sessao.definirPesando(false);
            B_Confirma->setEnabled(false);
            return false;
        }
    }
    CodBarra = QStringLiteral("P") + QString::number(numero);
    // 6.
    palletTendal = cargaDoPallet(caixas);
    guardarCarga(palletTendal, cdsPalletTendal);
    liberarMemoria();
    if (v_erro)
        return false;
    m_sessao.definirPesando(true);
    return true;
}

bool TF_PesagemDesossaDetalhe::alimentarPalletAgrupadoPorLote()
{
    const EtiquetaAgrupada etiqueta = decomporAgrupada(CodBarra);
    const int empresa = F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA"));
    // 1.
    const QList<CaixaCarga> caixas =
        lerCargaAgrupada(dataBase(), etiqueta, Q_OrdemProducao.num(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")));
    // 2-3.
    if (!caixas.isEmpty()) {
        Edit3->setText(caixas.first().codigoProduto);
        leituraEtiqueta.loteEntrada = lerLoteEntrada(dataBase(), caixas.first().numeroCaixa, empresa);
        if (leituraEtiqueta.loteEntrada)
            localizaOPMateriaPrima(leituraEtiqueta.loteEntrada->sequencialProduto);
    }
    Edit3Exit();
    NumEdit1->setValue(0);
    edtTaraGancheira->setValue(0);
    if (NumEdit1->isVisible() || edtTaraGancheira->isVisible())
        NumEdit1Exit();
    // 4.
    if (formaEntrada() != LeitorEBalanca)
        return false;
    vTipoEtqAgrupadaPorLote = etiqueta.tipo;
    etiquetaAgrupada = etiqueta;
    esquecerCarga(palletAgrupado, cdsPalletAgrupadoPorLote);
    // 5.
    const auto recusarCarga = [this](const QString &texto) {
        mostrarMensagem(texto, 20);
        rearmarLeitor();
        TocarSom(1);
        v_erro = true;
        return false;
    };
    if (caixas.isEmpty())
        return recusarCarga(tr("Pallet não Encontrado!"));
    if (caixas.first().pesoTotal <= 0)
        return recusarCarga(tr("Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!"));
    // 6.
    palletAgrupado = caixas;
    guardarCarga(palletAgrupado, cdsPalletAgrupadoPorLote);
    vTipoClassificacao = leituraEtiqueta.loteEntrada ? leituraEtiqueta.loteEntrada->tipoClassificacao : QString();
    m_sessao.definirPesando(true);
    return true;
}

// The weight on the scale (or typed) is new: it was not written yet.
bool TF_PesagemDesossaDetalhe::pesoNovoDaCarga() const
{
    const bool digitado = formaEntrada() == Manual || ChkPesagemManual->isChecked();
    return digitado ? !m_pesoDigitado.jaGravado(Edit2->text()) : m_sessao.novaPesagem();
}

// Each box's share against its product's weight limits, as a single weighing is checked; the
// first share out of them is told with the weight-rejection notice. True when all pass.
bool TF_PesagemDesossaDetalhe::limitesDoRateio(const QList<qint64> &partes)
{
    for (qsizetype i = 0; i < palletTendal.size(); ++i) {
        const double parte = deGramas(partes[i]);
        const double maximo = lerLimitesPeso(palletTendal[i].codigoProduto);
        if (parte >= PesoMinimo && parte <= maximo)
            continue;
        PermiteGravar = avisoPesoInvalido(parte, maximo, 0);
        m_sessao.definirPesando(false);
        v_erro = true;
        return false;
    }
    return true;
}

// One box of a load written as a weighing of `peso`: its label checked again with its lot locked
// until the commit, then the piece write without automatic quartering. A refusal of the label
// comes back; a refusal of the write is in `resultado`.
std::optional<Recusa> TF_PesagemDesossaDetalhe::gravarCaixaDaCarga(GravacaoPesagem &gravacao, const CaixaCarga &caixa,
                                                                   double peso, ResultadoGravacao *resultado)
{
    CodBarra = caixa.numeroCaixa;
    Edit6->setText(caixa.numeroCaixa);
    m_sessao.definirLote(caixa.idLoteEntrada);
    const ResultadoEtiqueta r =
        validarEtiquetaCaixa(dataBase(), entradaEtiqueta(caixa.numeroCaixa), ModoValidacao::Revalidacao);
    if (r.recusa)
        return r.recusa;
    aplicarEtiqueta(r);
    DadosPesagem d = dadosPesagem(1);
    d.codigoProduto = caixa.codigoProduto;
    d.pesoGravar = peso;
    d.idLoteEntrada = caixa.idLoteEntrada;
    d.etiqueta = caixa.numeroCaixa;
    d.codBarra = caixa.numeroCaixa;
    d.semQuarteioAutomatico = true;
    *resultado = gravacao.gravar(d, proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa")));
    return std::nullopt;
}

void TF_PesagemDesossaDetalhe::gravaPesagemPalletTendal(const QString &, double peso)
{
    // A load is a weighing of its own: a refusal of an earlier read does not drop it unseen.
    v_erro = false;
    m_sessao.definirPesando(false);
    // The load stays prepared while the weight cannot be written, and the operator is told why.
    if (!pesoNovoDaCarga()) {
        TocarSom(1);
        mostrarMensagem(tr("Este peso já foi gravado! Esvazie a balança e pese o pallet novamente."), 20);
        m_sessao.definirPesando(true);
        return;
    }
    QList<qint64> pesos;
    for (const CaixaCarga &c : std::as_const(palletTendal))
        pesos << paraGramas(c.peso);
    const QList<qint64> partes = ratearGramas(pesos, paraGramas(peso));
    if (partes.isEmpty() || std::any_of(partes.begin(), partes.end(), [](qint64 p) { return p <= 0; })) {
        mostrarMensagemPainel(tr("O Peso deve ser maior que zero!"));
        m_sessao.definirPesando(true);
        return;
    }
    bool gravou = false;
    if (limitesDoRateio(partes)) {
        std::optional<Recusa> recusa;
        ResultadoGravacao resultado;
        try {
            Transaction tx(dataBase());
            m_sessao.definirNovaPesagem(false);
            B_Confirma->setEnabled(ChkPesagemManual->isChecked() || usaProtocoloPrix());
            GravacaoPesagem gravacao;
            ligarGravacao(gravacao);
            for (qsizetype i = 0; i < palletTendal.size() && !recusa && !resultado.foiRecusada(); ++i) {
                recusa = gravarCaixaDaCarga(gravacao, palletTendal[i], deGramas(partes[i]), &resultado);
                AtualizaNumeroCarcaca();
                mostrarProgresso(int(i + 1), int(palletTendal.size()));
            }
            if (!recusa && !resultado.foiRecusada()) {
                desmontarPallet(palletTendal.last().idPallet);
                tx.commit();
                gravou = true;
            }
        } catch (const std::exception &e) {
            pnlProgresso->hide();
            vLendoPalletTendal = false;
            mostrarErroGravacao(this, e);
        }
        pnlProgresso->hide();
        if (recusa)
            recusarLeitura(*recusa);
        else if (resultado.foiRecusada())
            encerrarRecusaGravacao(resultado);
    }
    if (gravou && (formaEntrada() == Manual || ChkPesagemManual->isChecked()))
        m_pesoDigitado.gravado(Edit2->text());
    encerrarCarga(gravou, true);
}

// The box of a grouped load a weighing of `peso` takes: a box of exactly that weight, the
// closest box for bone-in products, or the boxes needed re-split into one lot of exactly the
// weight (and one with the rest). Nothing when the re-split made no lot (told here).
std::optional<CaixaCarga> TF_PesagemDesossaDetalhe::tomarDaCarga(double peso)
{
    const QString tipo = vTipoEtqAgrupadaPorLote.isEmpty() ? QStringLiteral("OP") : vTipoEtqAgrupadaPorLote;
    if (vTipoClassificacao == QLatin1String("CCO")) {
        const QList<CaixaCarga> proximas = lerCargaAgrupada(
            dataBase(), etiquetaAgrupada, Q_OrdemProducao.num(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")), peso);
        if (proximas.isEmpty())
            return std::nullopt;
        return proximas.first();
    }
    QList<CaixaAgrupada> caixas;
    for (const CaixaCarga &c : std::as_const(palletAgrupado))
        caixas.append(CaixaAgrupada{c.idLoteEntrada, c.numeroCaixa, paraGramas(c.peso), c.idPallet,
                                    paraGramas(c.pesoTotalPallet)});
    const SelecaoAgrupada selecao = selecionarCaixas(caixas, paraGramas(peso));
    if (selecao.inteira >= 0)
        return palletAgrupado[selecao.inteira];
    if (tipo == QLatin1String("OP"))
        for (const double pallet : selecao.palletsTomados)
            desmontarPallet(pallet);
    QList<double> lotes;
    for (const int i : selecao.tomadas)
        lotes << palletAgrupado[i].idLoteEntrada;
    const bool recepcao = tipo == QLatin1String("RP");
    const double idNovo = proximoSequencial(recepcao ? QStringLiteral("vordo_ven.sq_item_recepcao_produto")
                                                     : QStringLiteral("vordo_pcp.sq_lote_entrada"));
    refazerLotes(dataBase(), tipo, lotes, idNovo, peso);
    const std::optional<NovoLote> novo = novoLoteEntrada(dataBase(), tipo, idNovo);
    if (!novo)
        return std::nullopt;
    CaixaCarga caixa = palletAgrupado.first();
    caixa.idLoteEntrada = novo->idLoteEntrada;
    caixa.numeroCaixa = novo->numeroCaixa;
    caixa.peso = peso;
    return caixa;
}

void TF_PesagemDesossaDetalhe::gravaPesagemPalletAgrupadoPorLote(const QString &, double peso)
{
    const auto sempre = qScopeGuard([this] {
        m_sessao.definirNovaPesagem(false);
        B_Confirma->setEnabled(false);
    });
    // A load is a weighing of its own: a refusal of an earlier read does not drop it unseen.
    v_erro = false;
    // 1-2. The load stays prepared for another weighing.
    auto recusarPeso = [this](const QString &texto) {
        mostrarMensagemPainel(texto);
        v_erro = true;
        m_sessao.definirPesando(false);
        B_Confirma->setEnabled(false);
        if (Edit3->isEnabled())
            Edit3->setFocus();
    };
    if (peso <= 0)
        return recusarPeso(tr("O Peso deve ser maior que zero!"));
    const double total = palletAgrupado.isEmpty() ? 0 : palletAgrupado.first().pesoTotal;
    if (paraGramas(peso) > paraGramas(total) && vTipoClassificacao != QLatin1String("CCO"))
        return recusarPeso(tr("O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!"));
    if (!cbGancheira->isChecked() && !pesoNovoDaCarga()) {
        TocarSom(1);
        mostrarMensagem(tr("Este peso já foi gravado! Esvazie a balança e pese o pallet novamente."), 20);
        return;
    }
    // 3.
    bool gravou = false;
    std::optional<Recusa> recusa;
    ResultadoGravacao resultado;
    bool semLote = false;
    try {
        Transaction tx(dataBase());
        const std::optional<CaixaCarga> caixa = tomarDaCarga(peso);
        semLote = !caixa;
        if (caixa) {
            GravacaoPesagem gravacao;
            ligarGravacao(gravacao);
            PermiteGravar = true;
            recusa = gravarCaixaDaCarga(gravacao, *caixa, peso, &resultado);
            if (!recusa && !resultado.foiRecusada()) {
                tx.commit();
                gravou = true;
            }
        }
    } catch (const std::exception &e) {
        vLendoPalletAgrupadoPorLote = false;
        mostrarErroGravacao(this, e);
    }
    if (semLote) {
        mostrarMensagemPainel(tr("Falha na geração da nova pesagem!"));
        m_sessao.definirPesando(false);
    }
    if (recusa)
        recusarLeitura(*recusa);
    else if (resultado.foiRecusada())
        encerrarRecusaGravacao(resultado);
    if (gravou) {
        AtualizaNumeroCarcaca();
        Label28->show();
        pnlMensagem->hide();
        Timer1->start();
        if (formaEntrada() == Manual || ChkPesagemManual->isChecked())
            m_pesoDigitado.gravado(Edit2->text());
    }
    encerrarCarga(gravou, false);
}

// A load is weighed once: written or not, it is emptied and the next weighing needs a new read.
void TF_PesagemDesossaDetalhe::encerrarCarga(bool gravou, bool tendal)
{
    if (!gravou)
        v_erro = true;
    m_sessao.definirNovaPesagem(false);
    if (tendal) {
        vLendoPalletTendal = false;
        esquecerCarga(palletTendal, cdsPalletTendal);
    } else {
        vLendoPalletAgrupadoPorLote = false;
        esquecerCarga(palletAgrupado, cdsPalletAgrupadoPorLote);
    }
    leituraEtiqueta.esquecer();
    if (ChkPesagemManual->isChecked() && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    Edit6->clear();
    CodBarra.clear();
    AtualizaGrids();
    LimpaDados();
    TestaNumeracaoPecas();
    m_sessao.definirPesando(true);
}
