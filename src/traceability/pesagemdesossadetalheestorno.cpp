/*
 * Runs the dialog that takes the label of a box or a hook rack whose weighing is to be undone.
 * Scanned packets and typed text both end in lerEtiqueta, which looks the label up, fills the
 * details and enables OK. Confirming then depends on etiqueta_gancheira: empty means one box,
 * which is just flagged in the station's shared label, while a rack number makes SpeedButton2Click
 * undo the whole rack itself. DadosEntrada holds the last read and keeps a focus change from
 * submitting it again. The dialog's own serial port opens on show and is closed on every way out.
 */
#include "traceability/pesagemdesossadetalheestorno.h"

#include "devices/conexaobalanca.h"
#include "devices/pacotedados.h"
#include "devices/portaserial.h"
#include "framework/mensagem.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"
#include "traceability/leituraetiqueta.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QToolButton>
#include <QVBoxLayout>

using rastreabilidade::LeituraEstorno;
using rastreabilidade::TEtiqueta;

namespace {

// The details group's rows: key and caption.
const char *const kDetalhes[][2] = {
    {"Produto", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Produto")},
    {"Lote", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Lote")},
    {"DataProducao", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Data de Produção")},
    {"Quantidade", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Quantidade")},
    {"NumeroSerie", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Número de Série")},
    {"PesoBruto", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Peso Bruto")},
    {"Tara", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Tara")},
    {"PesoLiquido", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Peso Líquido")},
    {"Usuario", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Usuário")},
    {"Etiqueta", QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalheEstorno", "Etiqueta")},
};

QString peso(double valor)
{
    return QLocale(QLocale::English).toString(valor, 'f', 3);
}

// Rounds to a whole number and pads to four digits: 7 becomes "0007", while 12345 keeps all five.
QString quantidade(double valor)
{
    return QStringLiteral("%1").arg(qRound64(valor), 4, 10, QLatin1Char('0'));
}

bool leitorSerial(const TParametrizacaoPeriferico &p)
{
    return p.TipoLeitor == QLatin1String("S");
}

} // namespace

TF_PesagemDesossaDetalheEstorno::TF_PesagemDesossaDetalheEstorno(Estacao estacao, QWidget *parent)
    : TFilter5(parent), m_estacao(std::move(estacao))
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalheEstorno"));
    setWindowTitle(tr("Informe o Número da Etiqueta...."));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    btnConfigurar = new QToolButton(Panel_ToolBar);
    btnConfigurar->setObjectName(QStringLiteral("btnConfigurar"));
    btnConfigurar->setText(tr("<F8> Configurar"));
    if (auto *barra = qobject_cast<QBoxLayout *>(Panel_ToolBar->layout()))
        barra->insertWidget(2, btnConfigurar);

    auto *layout = new QVBoxLayout(conteudo());
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(tr("Etiqueta"), conteudo()));
    edtEtiqueta = new QLineEdit(conteudo());
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    linha->addWidget(edtEtiqueta, 1);
    ComLed3 = new QLabel(conteudo());
    ComLed3->setObjectName(QStringLiteral("ComLed3"));
    ComLed3->setFixedSize(14, 14);
    linha->addWidget(ComLed3);
    layout->addLayout(linha);

    auto *forma = new QGroupBox(tr("Forma de Entrada"), conteudo());
    auto *formaLayout = new QHBoxLayout(forma);
    chkLeitor = new QRadioButton(tr("Leitor"), forma);
    chkLeitor->setObjectName(QStringLiteral("chkLeitor"));
    chkManual = new QRadioButton(tr("Manual"), forma);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    formaLayout->addWidget(chkLeitor);
    formaLayout->addWidget(chkManual);
    layout->addWidget(forma);

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), conteudo());
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));
    auto *linhas = new QFormLayout(grpDetalhes);
    // Each label is stored under its key. mostrarEtiqueta and mostrarGancheira use the looked-up
    // label without a null test, so the keys they name must stay in kDetalhes.
    for (const auto &d : kDetalhes) {
        auto *valor = new QLabel(grpDetalhes);
        valor->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(d[0]));
        linhas->addRow(tr(d[1]), valor);
        detalhes.insert(QString::fromLatin1(d[0]), valor);
    }
    layout->addWidget(grpDetalhes);

    ComPort3 = new LeitorSerial(this);
    ComPort3->setObjectName(QStringLiteral("ComPort3"));
    // Its settings have their own section of PORT.INI, apart from the station's reader.
    ComPort3->porta().setObjectName(QStringLiteral("ComPort3"));
    connect(ComPort3, &LeitorSerial::pacoteRecebido, this, [this](const QString &pacote) {
        // The delimiters are asked for on each packet, since prepararLeitura replaces the end
        // string after this connection is made.
        const CortadorPacotes &cortador = ComPort3->pacote().cortador();
        const QString leitura = rastreio::textoDaLeitura(pacote, QString::fromLatin1(cortador.inicio()),
                                                         QString::fromLatin1(cortador.fim()));
        guarded([this, &leitura] { lerEtiqueta(leitura); });
    });
    // clicked comes from the user or from click(), not from setChecked(), which is why FormShow
    // calls chkManualClick itself.
    connect(chkLeitor, &QRadioButton::clicked, this, [this] { guarded([this] { chkLeitorClick(); }); });
    connect(chkManual, &QRadioButton::clicked, this, [this] { guarded([this] { chkManualClick(); }); });
    connect(btnConfigurar, &QToolButton::clicked, this, [this] { guarded([this] { btnConfigurarClick(); }); });
    for (QRadioButton *r : {chkLeitor, chkManual})
        r->installEventFilter(this);
    edtEtiqueta->installEventFilter(this);
}

// The child widgets still exist while this body runs, so the port can be closed and the lamp
// updated before the base class deletes them.
TF_PesagemDesossaDetalheEstorno::~TF_PesagemDesossaDetalheEstorno()
{
    fecharPorta();
}

void TF_PesagemDesossaDetalheEstorno::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    guarded([this] { FormShow(); });
}

// Resets the dialog at each show. With a serial reader the field starts read-only; without one
// Leitor is switched off and typing is the one choice left. OK stays disabled until lerEtiqueta
// accepts a label.
void TF_PesagemDesossaDetalheEstorno::FormShow()
{
    const TParametrizacaoPeriferico &p = m_estacao.parametroPeriferico;
    btnConfigurar->setVisible(leitorSerial(p));
    if (leitorSerial(p)) {
        // Closing first lets a repeated show open the port afresh. If opening fails the dialog
        // goes on, with a red lamp and Manual still available.
        ComPort3->fechar();
        if (ComPort3->abrir(m_estacao.parametroPeriferico, MapaPortasSerial::doModulo()))
            prepararLeitura();
    }
    atualizarLampada();
    limparDetalhes();
    chkLeitor->click();
    if (!leitorSerial(p)) {
        chkLeitor->setEnabled(false);
        chkManual->setChecked(true);
        chkManualClick();
        edtEtiqueta->setFocus();
    }
    SpeedButton2->setEnabled(false);
}

void TF_PesagemDesossaDetalheEstorno::atualizarLampada()
{
    const bool aberta = ComPort3->aberto();
    ComLed3->setProperty("aberta", aberta);
    ComLed3->setStyleSheet(aberta ? QStringLiteral("background: #00c000; border-radius: 7px;")
                                  : QStringLiteral("background: #d00000; border-radius: 7px;"));
}

void TF_PesagemDesossaDetalheEstorno::chkLeitorClick()
{
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("background: palette(button);"));
    limparDetalhes();
}

void TF_PesagemDesossaDetalheEstorno::chkManualClick()
{
    edtEtiqueta->setReadOnly(false);
    edtEtiqueta->setStyleSheet(QStringLiteral("background: white;"));
    limparDetalhes();
}

void TF_PesagemDesossaDetalheEstorno::limparDetalhes()
{
    for (QLabel *valor : std::as_const(detalhes))
        valor->clear();
}

// The sound is optional and comes before the message. Clearing DadosEntrada as well as the field
// lets the same label be tried again, because eventFilter skips a text equal to it.
void TF_PesagemDesossaDetalheEstorno::recusar(const QString &texto)
{
    if (m_estacao.somErro)
        m_estacao.somErro();
    mostrarMensagem(texto, 27);
    // The read is dropped: the next one starts from an empty field.
    edtEtiqueta->clear();
    DadosEntrada.clear();
}

// A read that arrives while another is under way, for example during a refusal message, is
// dropped, not queued.
void TF_PesagemDesossaDetalheEstorno::lerEtiqueta(const QString &leitura)
{
    if (m_lendo)
        return;
    m_lendo = true;
    // Frees the flag on each exit, be it an early return or an exception; otherwise no later read
    // would be taken.
    const auto fim = qScopeGuard([this] { m_lendo = false; });
    limparDetalhes();
    DadosEntrada = leitura.trimmed();
    // Forgotten before the lookup, so that a box read after a rack isn't confirmed as that rack.
    etiqueta_gancheira.clear();
    produtoGancheira.clear();
    const LeituraEstorno r =
        rastreabilidade::lerEtiquetaEstorno(DadosEntrada, m_estacao.idOrdemProducao, m_estacao.codigoEmpresa);
    switch (r.tipo) {
    case LeituraEstorno::Ignorada:
        return;
    case LeituraEstorno::Recusada:
        SpeedButton2->setEnabled(false);
        if (r.recusa == LeituraEstorno::CodigoInvalido)
            recusar(tr("Código de barra inválido !"));
        else if (r.recusa == LeituraEstorno::NaGancheira)
            recusar(tr("A Etiqueta lida pertence à Gancheira ") + QString::number(r.idGancheira, 'f', 0) +
                    QStringLiteral(".") + QLatin1Char('\n') + tr("Para estornar informe a etiqueta da Gancheira!"));
        else
            recusar(tr("Etiqueta não Encontrada !"));
        return;
    case LeituraEstorno::Etiqueta:
        *m_estacao.etiqueta = r.etiqueta;
        mostrarEtiqueta(r.etiqueta);
        break;
    case LeituraEstorno::Gancheira:
        mostrarGancheira(r, DadosEntrada);
        break;
    }
    if (edtEtiqueta->text().trimmed() != DadosEntrada)
        edtEtiqueta->setText(DadosEntrada);
    SpeedButton2->setEnabled(true);
}

void TF_PesagemDesossaDetalheEstorno::mostrarEtiqueta(const TEtiqueta &e)
{
    detalhes.value(QStringLiteral("Produto"))->setText(e.codigoProduto + QStringLiteral(" - ") + e.descricaoProduto);
    detalhes.value(QStringLiteral("Lote"))->setText(e.numeroLote);
    detalhes.value(QStringLiteral("DataProducao"))->setText(e.dataProducao.toString(QStringLiteral("dd/MM/yyyy")));
    detalhes.value(QStringLiteral("Quantidade"))->setText(quantidade(e.quantidade));
    detalhes.value(QStringLiteral("NumeroSerie"))->setText(e.numeroCaixa);
    detalhes.value(QStringLiteral("PesoBruto"))->setText(peso(e.pesoBruto));
    detalhes.value(QStringLiteral("Tara"))->setText(peso(e.taraTotal));
    detalhes.value(QStringLiteral("PesoLiquido"))->setText(peso(e.peso));
    detalhes.value(QStringLiteral("Usuario"))->setText(usuarioAtual());
    detalhes.value(QStringLiteral("Etiqueta"))->setText(e.CodigoBarras);
}

// Lote and NumeroSerie stay blank, as limparDetalhes left them. The two fields set at the end make
// the confirmation take the rack path.
void TF_PesagemDesossaDetalheEstorno::mostrarGancheira(const LeituraEstorno &r, const QString &lida)
{
    const rastreabilidade::GancheiraEstorno &g = r.gancheira;
    detalhes.value(QStringLiteral("Produto"))->setText(g.codigoProduto + QStringLiteral(" - ") + g.descricao);
    detalhes.value(QStringLiteral("DataProducao"))->setText(g.dataCriacao.toString(QStringLiteral("dd/MM/yyyy")));
    detalhes.value(QStringLiteral("Quantidade"))->setText(quantidade(g.quantidade));
    detalhes.value(QStringLiteral("PesoBruto"))->setText(peso(g.pesoBruto));
    detalhes.value(QStringLiteral("Tara"))->setText(peso(g.taraTotal));
    detalhes.value(QStringLiteral("PesoLiquido"))->setText(peso(g.pesoLiquido));
    detalhes.value(QStringLiteral("Usuario"))->setText(g.usuarioCriacao);
    detalhes.value(QStringLiteral("Etiqueta"))->setText(lida);
    // Plain digits without exponent: 1234567 stays "1234567", where the default format would give
    // "1.23457e+06" and lose digits when SpeedButton2Click turns it back into a number.
    etiqueta_gancheira = QString::number(g.idGancheira, 'f', 0);
    produtoGancheira = g.codigoProduto;
}

// F5 gets here even when the button is disabled, hence the test. The port is closed first so that
// no new read can replace the label being confirmed. A box is flagged and the dialog accepted; a
// rack is reversed here, and a failure keeps the dialog open without calling the base click.
void TF_PesagemDesossaDetalheEstorno::SpeedButton2Click()
{
    if (!SpeedButton2->isEnabled())
        return;
    fecharPorta();
    if (etiqueta_gancheira.isEmpty()) {
        m_estacao.etiqueta->ConfimadoEstorno = true;
        TFilter5::SpeedButton2Click();
        return;
    }
    // Every box of the rack or none: a box without its weighing leaves the rack as it was.
    if (const std::optional<QString> falta =
            rastreabilidade::estornarGancheira(etiqueta_gancheira.toDouble(), m_estacao.idOrdemProducao)) {
        recusar(tr("Etiqueta de Gancheira não encontrada nessa Pesagem !"));
        return;
    }
    // The product goes to the optional callback once the rack has been reversed. ConfimadoEstorno
    // isn't set on this path; the work is already done.
    if (m_estacao.aposEstorno)
        m_estacao.aposEstorno(produtoGancheira);
    rastreabilidade::LimparEtiqueta(*m_estacao.etiqueta);
    TFilter5::SpeedButton2Click();
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton1Click()
{
    fecharPorta();
    m_estacao.etiqueta->ConfimadoEstorno = false;
    TFilter5::SpeedButton1Click();
}

// Serves the button and F8. The port is closed while its settings are edited; if the set-up is
// declined or reopening fails, it stays closed and the lamp turns red.
void TF_PesagemDesossaDetalheEstorno::btnConfigurarClick()
{
    if (!leitorSerial(m_estacao.parametroPeriferico) || !m_estacao.configurarPorta)
        return;
    QSerialPort &porta = ComPort3->porta();
    if (porta.isOpen())
        ComPort3->fechar();
    if (m_estacao.configurarPorta(this, porta)) {
        // Saved before the name is mapped, so PORT.INI keeps the configured name and not the
        // device it stands for on this machine.
        gravarConfiguracaoPorta(porta, QString(), QStringLiteral("PORT.INI"));
        porta.setPortName(MapaPortasSerial::doModulo().dispositivo(porta.portName()));
        if (porta.open(QIODevice::ReadWrite))
            prepararLeitura();
    }
    atualizarLampada();
}

void TF_PesagemDesossaDetalheEstorno::prepararLeitura()
{
    // Whenever the port opens, also when the set-up opened it after the first opening failed:
    // the reads are cut from this port, and a read in this dialog ends at CR LF, whatever the
    // station's reader sends.
    PacoteDados &pacote = ComPort3->pacote();
    pacote.setDispositivo(&ComPort3->porta());
    // Keeps the start string and replaces the end; the constructor's packet handler reads the same
    // cutter, so CR LF is stripped from the text.
    pacote.configurar(pacote.cortador().inicio(), QByteArrayLiteral("\r\n"));
    // Discards characters received before the cutter was set, which would otherwise be joined to
    // the first read. Needs an open port, as both callers ensure.
    ComPort3->porta().clear();
}

// May be called repeatedly: OK, Cancel, closeEvent and the destructor all do, and once the port is
// closed a further call merely refreshes the lamp.
void TF_PesagemDesossaDetalheEstorno::fecharPorta()
{
    // Closing stores the port's settings in PORT.INI.
    if (ComPort3 && ComPort3->aberto())
        ComPort3->fechar();
    if (ComLed3)
        atualizarLampada();
}

void TF_PesagemDesossaDetalheEstorno::closeEvent(QCloseEvent *event)
{
    fecharPorta();
    TFilter5::closeEvent(event);
}

// The three keys are consumed here. F8 works while its button is visible, which means with a
// serial reader; F5 leaves the enabled test to SpeedButton2Click.
void TF_PesagemDesossaDetalheEstorno::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        guarded([this] { SpeedButton2Click(); });
        return;
    case Qt::Key_F4:
        guarded([this] { SpeedButton1Click(); });
        return;
    case Qt::Key_F8:
        if (btnConfigurar->isVisible())
            guarded([this] { btnConfigurarClick(); });
        return;
    default:
        TFilter5::keyPressEvent(event);
    }
}

bool TF_PesagemDesossaDetalheEstorno::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the typed label's field submits it.
    if (watched == edtEtiqueta && event->type() == QEvent::FocusOut && chkManual->isChecked() && !m_lendo) {
        // m_lendo keeps the focus loss caused by a refusal message from submitting again, and a
        // text equal to DadosEntrada has already been read, so moving on to OK doesn't repeat the
        // lookup.
        const QString texto = edtEtiqueta->text().trimmed();
        if (!texto.isEmpty() && texto != DadosEntrada)
            guarded([this, texto] { lerEtiqueta(texto); });
    }
    // The entry choice that has the focus is shown in red.
    if ((watched == chkLeitor || watched == chkManual) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        static_cast<QWidget *>(watched)->setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("color: red;")
                                                                                        : QString());
    return TFilter5::eventFilter(watched, event);
}
