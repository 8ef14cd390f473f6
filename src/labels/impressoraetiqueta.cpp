/*
 * Prints station labels on a chosen port and supplies the windows that choose the port or tell the
 * operator why a label was refused. The label functions for destination, line and weighing all end
 * in ImpressaoPesagem, which obtains its output when constructed, may receive the weighing id
 * afterwards, and builds and writes the lines in imprimir(). A refusal goes either into the
 * caller's list or into a modal message. The text channel used for printers must be registered
 * before printing, so the entry points here call instalarCanalTexto() first. The two port dialogs
 * store their choice separately, one in an ini section, the other as the graphics port.
 */
#include "labels/impressoraetiqueta.h"

#include "framework/caixas.h"
#include "framework/mensagem.h"
#include "framework/mensagempadrao.h"
#include "framework/som.h"
#include "labels/portaimpressao.h"
#include "plugin/errorhook.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringDecoder>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <mutex>

namespace {

// Plain text pages on the current printer. The text is collected and drawn when the channel
// closes, one page after another.
class CanalImpressoraTexto : public CanalImpressao
{
public:
    // An empty current printer means the system default; a name the system does not know fails
    // here instead of falling back to the default. The resolved name is kept, so fechar() prints
    // on this printer even if the current one changes in between.
    bool abrir() override
    {
        const QString atual = impressoraAtual();
        const QPrinterInfo info = atual.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(atual);
        if (info.isNull()) {
            m_erro = QStringLiteral("no printer");
            return false;
        }
        m_impressora = info.printerName();
        m_aberto = true;
        return true;
    }
    // Bytes are only collected, since a multi-byte character may be split between two writes and
    // can be decoded reliably only once the whole text is there.
    bool escrever(const QByteArray &dados) override
    {
        m_dados += dados;
        return m_aberto;
    }
    bool fechar() override
    {
        if (!m_aberto)
            return true;
        // Cleared before printing, so a second close returns true at the top without printing the
        // document again, even when the first attempt failed.
        m_aberto = false;
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString texto = utf8(m_dados);
        // The error state is meaningful only after the decoding above. Text that is not valid
        // UTF-8, such as a lone byte E9 followed by a plain letter, is read again as Latin-1,
        // where every byte maps to a character.
        if (utf8.hasError())
            texto = QString::fromLatin1(m_dados);
        // The printer is declared before the painter so that the painter is destroyed first; it
        // must not outlive the device it draws on.
        QPrinter impressora;
        impressora.setPrinterName(m_impressora);
        impressora.setDocName(QStringLiteral("Etiqueta"));
        QPainter pintor;
        if (!pintor.begin(&impressora)) {
            m_erro = QStringLiteral("cannot start the document");
            return false;
        }
        pintor.setFont(QFont(QStringLiteral("Courier New"), 10));
        const int altura = pintor.fontMetrics().lineSpacing();
        const int limite = impressora.pageLayout().paintRectPixels(impressora.resolution()).height();
        int y = altura;
        // "\r\n" comes first in the pattern so that it counts as one break: "A\r\nB" gives two
        // lines, whereas matching "\r" first would put an empty line between them.
        const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        for (const QString &linha : linhas) {
            // y is the baseline of the next line, starting one line height down so the first line
            // is not cut at the top. With a height of 20 and a limit of 100, lines fall at 20, 40,
            // 60, 80 and 100; the sixth, at 120, starts a new page at 20.
            if (y > limite) {
                impressora.newPage();
                y = altura;
            }
            pintor.drawText(0, y, linha);
            y += altura;
        }
        return pintor.end();
    }

private:
    QString m_impressora;
    QByteArray m_dados;
    bool m_aberto = false;
};

// Both lists are suggestions only, as the combo box is editable and takes any other port text. The
// first entry, PRN, is what a dialog shows when nothing else is loaded.
const QStringList kPortasEstacao{QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                                 QStringLiteral("LPT2"), QStringLiteral("LPT3"),  QStringLiteral("COM1"),
                                 QStringLiteral("COM2"), QStringLiteral("COM3")};
const QStringList kPortasGraficos{QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("GENERIC"),
                                  QStringLiteral("LPT1"), QStringLiteral("LPT2"),  QStringLiteral("LPT3"),
                                  QStringLiteral("LPT4"), QStringLiteral("COM1"),  QStringLiteral("COM2"),
                                  QStringLiteral("COM3"), QStringLiteral("COM4")};

QComboBox *listaPortas(QWidget *pai, const QStringList &portas)
{
    auto *lista = new QComboBox(pai);
    lista->setObjectName(QStringLiteral("ComboBox1"));
    lista->setEditable(true);
    lista->addItems(portas);
    lista->setCurrentIndex(0);
    return lista;
}

// A caller that passes a list gets the text there and no window opens; without a list the message
// is shown at once and blocks until it is closed.
void recusar(QWidget *tela, const QString &texto, QStringList *recusas)
{
    if (recusas)
        recusas->append(texto);
    else
        mostrarRecusaEtiqueta(tela, texto);
}

// Whole ids are written without decimals or exponent, so 12.0 reads "12"; an id with a fraction
// keeps the text of its own value.
QString textoLayout(const QVariant &layout)
{
    const double id = layout.toDouble();
    return id == std::trunc(id) ? QString::number(qint64(id)) : layout.toString();
}

} // namespace

namespace {

// While a printer keeps the station waiting, a line on top of the active window says which one.
void mostrarEsperaImpressora(const QString &porta, bool esperando)
{
    // At most one notice exists. The label belongs to the window it was shown on, and the QPointer
    // becomes null if that window is destroyed first, so the delete below never meets a dangling
    // pointer. Deleting before the test is also what removes the notice when the waiting ends.
    static QPointer<QLabel> aviso;
    delete aviso.data();
    QWidget *janela = QApplication::activeWindow();
    if (!esperando || !janela)
        return;
    aviso = new QLabel(QObject::tr("Aguardando a impressora %1 ...").arg(porta), janela);
    aviso->setObjectName(QStringLiteral("lblEsperaImpressora"));
    aviso->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192); color: black; padding: 8px;"));
    aviso->adjustSize();
    aviso->move((janela->width() - aviso->width()) / 2, 0);
    aviso->show();
    aviso->raise();
    // The station is blocked while it waits: paint now, not at the next turn of the event loop.
    aviso->repaint();
}

} // namespace

void instalarCanalTexto()
{
    // Safe to call before every print and from several threads: one call registers, and concurrent
    // callers wait until it has finished. Each use of the registered factory yields a new channel
    // with its own buffer.
    static std::once_flag instalado;
    std::call_once(instalado, [] {
        registrarCanalTexto([] { return std::make_unique<CanalImpressoraTexto>(); });
        registrarAvisoEspera(mostrarEsperaImpressora);
    });
}

TF_PesagemQuarteioImpressora::TF_PesagemQuarteioImpressora(QWidget *parent) : QDialog(parent)
{
    // The object name is also the ini section from which the port is read below and to which
    // done() writes it, so renaming it would lose the stored choice. It has to be set before the
    // read.
    setObjectName(QStringLiteral("F_PesagemQuarteioImpressora"));
    setWindowTitle(tr("Impressora"));
    auto *layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(tr("Porta Impressora"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grupo = new QVBoxLayout(GroupBox1);
    ComboBox1 = listaPortas(GroupBox1, kPortasEstacao);
    // Wide enough for a network printer's whole address.
    ComboBox1->setMinimumContentsLength(int(QStringLiteral("tcp://255.255.255.255:65535").size()));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    grupo->addWidget(ComboBox1);
    layout->addWidget(GroupBox1);
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(tr("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("b_OK"));
    botoes->addButton(tr("&Cancela"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("b_Cancela"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    ComboBox1->setEditText(
        lerIni(QString::fromLatin1(kArquivoPortaIni), objectName(), QStringLiteral("PORT"), ComboBox1->currentText()));
}

// Remembers the text at each show, including one loaded by carregarPortaTela() beforehand, so that
// done() can put it back on cancel.
void TF_PesagemQuarteioImpressora::showEvent(QShowEvent *event)
{
    m_portaAoAbrir = ComboBox1->currentText();
    QDialog::showEvent(event);
}

void TF_PesagemQuarteioImpressora::closeEvent(QCloseEvent *event)
{
    // Closing the window keeps the choice; only Escape and "&Cancela" drop it.
    event->accept();
    // The base closeEvent() is not called because it would end in reject(), and done() would then
    // put the old port back.
    accept();
}

QString TF_PesagemQuarteioImpressora::porta() const
{
    return ComboBox1->currentText();
}

void TF_PesagemQuarteioImpressora::carregarPortaTela(const QString &secaoTela)
{
    // Returning to the first entry resets the edit text too, so the value handed to lerIni() is
    // PRN and not a port left over from another screen.
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEditText(lerIni(QString::fromLatin1(kArquivoPortaImpressoraIni), secaoTela,
                                  QStringLiteral("PORTIMPRESSORA"), ComboBox1->currentText()));
}

// OK, cancel, Escape and closing the window all pass through here, so this is the one place that
// stores or restores. Opened with LPT1 and changed to COM1, OK writes COM1, while cancel writes
// nothing and makes porta() return LPT1 again.
void TF_PesagemQuarteioImpressora::done(int resultado)
{
    if (resultado == QDialog::Accepted)
        gravarIni(QString::fromLatin1(kArquivoPortaIni), objectName(), QStringLiteral("PORT"), porta());
    else
        ComboBox1->setEditText(m_portaAoAbrir);
    QDialog::done(resultado);
}

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    setWindowTitle(tr("Porta Impressão"));
    b_OK = adicionarBotao(QStringLiteral("b_OK"), tr("&OK"), tr("Confirma a Porta de Impressão"));
    auto *layout = new QVBoxLayout(conteudo());
    GroupBox1 = new QGroupBox(tr("Porta"), conteudo());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grupo = new QVBoxLayout(GroupBox1);
    ComboBox1 = listaPortas(GroupBox1, kPortasGraficos);
    grupo->addWidget(ComboBox1);
    layout->addWidget(GroupBox1);
    connect(b_OK, &QToolButton::clicked, this, [this] { guarded([this] { b_OKClick(); }); });
}

void TF_PortaImpressao::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    FormShow();
}

// With no stored port the combo box keeps its current text, which on the first show is PRN. That
// is a proposal only: nothing is stored until OK.
void TF_PortaImpressao::FormShow()
{
    if (portaGraficosDefinida())
        ComboBox1->setEditText(lerPortaGraficos());
}

void TF_PortaImpressao::b_OKClick()
{
    // An empty port is refused and the dialog stays open, so the port stored earlier is not
    // overwritten by an empty one.
    if (ComboBox1->currentText().isEmpty()) {
        caixaErro(this, tr("A porta de impressão não foi selecionada!"));
        return;
    }
    gravarPortaGraficos(ComboBox1->currentText());
    accept();
}

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(896, 130);
    PlayerErro = arquivoSomErro();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *fundo = new QWidget(this);
    fundo->setObjectName(QStringLiteral("pnlFundo"));
    fundo->setAutoFillBackground(true);
    fundo->setBackgroundRole(QPalette::Window);
    QPalette paleta = fundo->palette();
    paleta.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    fundo->setPalette(paleta);
    layout->addWidget(fundo);
    auto *painel = new QVBoxLayout(fundo);

    Label1 = new QLabel(fundo);
    Label1->setObjectName(QStringLiteral("Label1"));
    painel->addWidget(Label1);
    Panel1 = new QLabel(fundo);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setBold(true);
    fonte.setPixelSize(21);
    Panel1->setFont(fonte);
    Panel1->setStyleSheet(QStringLiteral("color: rgb(191, 0, 0);"));
    painel->addWidget(Panel1, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto botao = [&](const char *nome, const QString &texto) {
        auto *b = new QToolButton(fundo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setMinimumWidth(90);
        botoes->addWidget(b);
        return b;
    };
    SpeedButton2 = botao("SpeedButton2", tr("&Sim"));
    SpeedButton1 = botao("SpeedButton1", tr("&OK"));
    SpeedButton3 = botao("SpeedButton3", tr("&Não"));
    botoes->addStretch(1);
    painel->addLayout(botoes);

    N1 = new QAction(tr("&Não"), this);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(N1);

    connect(SpeedButton2, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);
    connect(N1, &QAction::triggered, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Uses the geometry of the dialog's own screen, offset included, so it also centres on a
    // second monitor. On a 1920 x 1080 screen at 0,0 the centres are 959,539 and 447,64, which
    // puts the corner at 512,475.
    if (const QScreen *tela = screen())
        move(tela->geometry().center() - rect().center());
    // A missing sound file gives the system beep; nothing here may fail the dialog.
    tocarArquivoSom(PlayerErro);
}

// "Sim" and "OK" both end as Accepted, so a caller that must tell them apart has to read resultado
// (6 or 1) and not the dialog code. It is set before done(), because done() ends the exec() the
// caller waits in.
void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click()
{
    resultado = 6;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton1Click()
{
    resultado = 1;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click()
{
    resultado = 7;
    done(QDialog::Rejected);
}

// Sends any other way of rejecting the dialog through the "Não" button, so resultado is 7 there as
// well. The handler calls done() and not reject(), which would recurse.
void TF_ImpressaoEtiquetasMensagem::reject()
{
    SpeedButton3Click();
}

void mostrarRecusaEtiqueta(QWidget *tela, const QString &texto)
{
    TF_Mensagem dialogo(tela);
    dialogo.prepararPainel(texto, false);
    QFont fonte = dialogo.Panel1->font();
    fonte.setPointSize(15);
    dialogo.Panel1->setFont(fonte);
    dialogo.exec();
}

namespace {

// The refusal text of a label that cannot be printed; empty when it can.
QString recusaDestino(const EtiquetaEstacao &etiqueta)
{
    switch (recusaEtiqueta(etiqueta)) {
    case RecusaEtiqueta::SemLayout:
        return QObject::tr("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!");
    case RecusaEtiqueta::LayoutInativo:
        return QObject::tr("O Layout (") + textoLayout(etiqueta.layout) +
               QObject::tr(") encontra-se inativo! Por favor, verifique! ");
    case RecusaEtiqueta::Nenhuma:
        break;
    }
    return {};
}

// Unlike the destination text, an inactive layout is named here by its description and not by its
// number.
QString recusaLinha(const EtiquetaEstacao &etiqueta)
{
    switch (recusaEtiqueta(etiqueta)) {
    case RecusaEtiqueta::SemLayout:
        return QObject::tr("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!");
    case RecusaEtiqueta::LayoutInativo:
        return QObject::tr("O Layout (") + etiqueta.descricaoLayout +
               QObject::tr(") encontra-se inativo! Por favor, verifique! ");
    case RecusaEtiqueta::Nenhuma:
        break;
    }
    return {};
}

// Tells whether at least one label is both asked for and printable, so the constructor does not
// reach for the port when every label would be refused.
bool imprimeAlguma(const EtiquetasPesagem &e)
{
    return (e.imprimeDestino && recusaDestino(e.destino).isEmpty()) ||
           (e.imprimeLinha && recusaLinha(e.linha).isEmpty());
}

} // namespace

// Wraps the single label in a weighing request so that it follows the same path as a pair. As with
// the other two functions, the result is true when a label was refused, not when it was printed.
bool imprimirEtiquetaDestino(QWidget *tela, const EtiquetaEstacao &etiqueta, const QString &porta, QStringList *recusas)
{
    EtiquetasPesagem etiquetas;
    etiquetas.imprimeDestino = true;
    etiquetas.destino = etiqueta;
    return imprimirEtiquetasPesagem(tela, etiquetas, porta, recusas);
}

bool imprimirEtiquetaLinha(QWidget *tela, const EtiquetaEstacao &etiqueta, const QString &porta, QStringList *recusas)
{
    EtiquetasPesagem etiquetas;
    etiquetas.imprimeLinha = true;
    etiquetas.linha = etiqueta;
    return imprimirEtiquetasPesagem(tela, etiquetas, porta, recusas);
}

bool imprimirEtiquetasPesagem(QWidget *tela, const EtiquetasPesagem &etiquetas, const QString &porta,
                              QStringList *recusas)
{
    return ImpressaoPesagem(tela, etiquetas, porta).imprimir(recusas);
}

ImpressaoPesagem::ImpressaoPesagem(QWidget *tela, EtiquetasPesagem etiquetas, QString porta)
    : m_tela(tela), m_etiquetas(std::move(etiquetas)), m_porta(std::move(porta))
{
    // The parameters have been moved from, so the body works on the members. If nothing is
    // printable, m_saida stays null and no output is created.
    if (!imprimeAlguma(m_etiquetas))
        return;
    instalarCanalTexto();
    m_saida = std::make_unique<SaidaLinhasEstacao>(m_porta);
}

ImpressaoPesagem::~ImpressaoPesagem() = default;

// Meant for an id that is known only after construction. It must come before imprimir(), which
// reads the parameters while building the lines, and it affects the line label only.
void ImpressaoPesagem::definirPesagem(double idPesagem)
{
    m_etiquetas.linha.parametros.insert(QStringLiteral("ID_PESAGEM_DESOSSA"), idPesagem);
}

// Works in two passes: the lines of both labels are built first, then written, so an exception
// while building the second leaves the first unprinted too. A refused label does not hold back the
// other one; the function then prints that one and still returns true.
bool ImpressaoPesagem::imprimir(QStringList *recusas)
{
    struct Pronta
    {
        QString nome;
        QStringList linhas;
    };
    QList<Pronta> prontas;
    bool recusada = false;
    const auto preparar = [&](bool imprime, const EtiquetaEstacao &etiqueta, const QString &recusa,
                              const QString &nome) {
        if (!imprime)
            return;
        if (!recusa.isEmpty()) {
            // A label that was not asked for has already left above, so its missing or inactive
            // layout is never reported.
            recusar(m_tela, recusa, recusas);
            recusada = true;
            return;
        }
        prontas.append({nome, linhasLayoutEstacao(dataBase(), etiqueta.layout.toDouble(), etiqueta.parametros,
                                                  m_etiquetas.consultas)});
    };
    preparar(m_etiquetas.imprimeDestino, m_etiquetas.destino, recusaDestino(m_etiquetas.destino),
             QObject::tr("etiqueta de destino"));
    preparar(m_etiquetas.imprimeLinha, m_etiquetas.linha, recusaLinha(m_etiquetas.linha),
             QObject::tr("etiqueta da linha"));

    for (const Pronta &pronta : std::as_const(prontas)) {
        // The first label goes through the port reached beforehand; each further one opens it anew.
        std::unique_ptr<SaidaLinhasEstacao> saida =
            m_saida ? std::move(m_saida) : std::make_unique<SaidaLinhasEstacao>(m_porta);
        for (const QString &linha : pronta.linhas)
            saida->escreverLinha(linha);
        // Closed before the next round opens the same port again, and before the label is recorded
        // in m_saidas, so an exception while writing or closing leaves it out of that record.
        saida->fechar();
        m_saidas.append({pronta.nome, codigoBarrasZpl(pronta.linhas)});
    }
    return recusada;
}

TGeraEtiquetaTesteira *CriarEtq(const TEtiqueta &etiqueta, bool interna)
{
    // Has to come before the job is created, because the other CriarEtq() also starts it and the
    // worker thread could reach a printer before the channel is registered.
    instalarCanalTexto();
    return CriarEtq(etiqueta, interna, [](const QString &texto, int tamanhoFonte, bool alarme) {
        mostrarMensagemPadrao(texto, tamanhoFonte, alarme);
    });
}
