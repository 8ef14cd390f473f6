/*
 * Draws the weighing report, detailed or summarised, on any paged device. desenhar opens the
 * painter, gives Paginador the page header as a callback and hands the rows to one of two drawing
 * functions. Those find the group breaks with posicao and print through Escritor, which asks
 * Paginador for room before each block and then moves the shared vertical position down. The rows
 * must arrive sorted by species, product and quality, because groups are found by comparing
 * neighbours.
 */
#include "report/desenhorelatoriopesagem.h"

#include "plugin/database.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <functional>

namespace {

const char *const kProduto = "VORDO ERP - Desossa";

// Page flow of one report: keeps the vertical position, turns the page when a block does not
// fit, and draws the header and footer of every page.
class Paginador
{
public:
    // Measures the device once, so it has to be set to its final page size and resolution before
    // this runs.
    Paginador(QPagedPaintDevice &dispositivo, QPainter &p) : m_dispositivo(dispositivo), m_p(p)
    {
        const int dpi = dispositivo.logicalDpiY();
        // Dots per millimetre: at 300 dpi this is about 11.81, so mm(10) gives 118 dots after
        // truncation. The vertical resolution serves both directions.
        m_mm = dpi / 25.4;
        m_area = QRect(mm(10), mm(10), dispositivo.width() - mm(20), dispositivo.height() - mm(20));
        // The last 8 mm of the area belong to the footer; blocks end above this line.
        m_rodape = m_area.bottom() - mm(8);
    }

    int mm(double v) const { return int(v * m_mm); }
    const QRect &area() const { return m_area; }
    int y() const { return m_y; }
    void avancar(int altura) { m_y += altura; }
    int paginas() const { return m_pagina; }

    // Must be set before comecar, since calling an empty std::function throws.
    std::function<void()> cabecalho;
    QString emissao;

    void comecar()
    {
        m_pagina = 1;
        m_y = m_area.top();
        cabecalho();
    }

    // Makes room for a block of `altura`, on a new page when this one is full.
    void reservar(int altura)
    {
        // Keeps 1 mm free above the footer line. With the footer at 2950 and 11 dots per
        // millimetre, a block of 40 at y 2900 would reach 2940, past 2939, and turns the page. The
        // check is made once, so a block taller than a page is not split.
        if (m_y + altura <= m_rodape - mm(1))
            return;
        // The footer is painted before newPage and before the count goes up, because it belongs to
        // the page being left and shows that page's number.
        rodape();
        m_dispositivo.newPage();
        ++m_pagina;
        m_y = m_area.top();
        cabecalho();
    }

    // reservar draws the footer only of pages it closes, so the last page gets its own here.
    void terminar() { rodape(); }

private:
    void rodape()
    {
        // A page can turn in the middle of a block sequence, so the caller's font is put back
        // afterwards.
        m_p.save();
        QFont f(QStringLiteral("Arial"), 7);
        m_p.setFont(f);
        m_p.drawLine(m_area.left(), m_rodape, m_area.right(), m_rodape);
        const QRect linha(m_area.left(), m_rodape + mm(1), m_area.width(), mm(5));
        m_p.drawText(linha, Qt::AlignLeft, QString::fromLatin1(kProduto));
        m_p.drawText(linha, Qt::AlignHCenter, DesenhoRelatorioPesagem::tr("Emissão:") + u' ' + emissao);
        m_p.drawText(linha, Qt::AlignRight, DesenhoRelatorioPesagem::tr("Página:") + u' ' + QString::number(m_pagina));
        m_p.restore();
    }

    QPagedPaintDevice &m_dispositivo;
    QPainter &m_p;
    double m_mm = 1;
    QRect m_area;
    int m_rodape = 0;
    int m_y = 0;
    int m_pagina = 0;
};

// Draws the report's blocks: lines of a label and its two amounts (pieces, kilograms) in
// fixed columns, group headers and the weights' running text.
class Escritor
{
public:
    Escritor(Paginador &pag, QPainter &p) : m_pag(pag), m_p(p)
    {
        m_normal = QFont(QStringLiteral("Arial"), 8);
        m_negrito = m_normal;
        m_negrito.setBold(true);
        // Measured against the painter's device, because screen metrics would not fit a printer's
        // resolution. The 0.8 mm is the space between lines.
        m_linha = QFontMetrics(m_normal, p.device()).height() + pag.mm(0.8);
    }

    int alturaLinha() const { return m_linha; }

    void cabecalhoGrupo(const QString &rotulo, const QString &valor, double recuoMm)
    {
        // Reserves more than it uses: with a line of 45 dots it asks for 90 and moves 15 for the
        // gap plus 45 for the text.
        m_pag.reservar(m_linha * 2);
        m_pag.avancar(m_linha / 3);
        const int x = m_pag.area().left() + m_pag.mm(recuoMm);
        m_p.setFont(m_negrito);
        m_p.drawText(QRect(x, m_pag.y(), m_pag.area().right() - x, m_linha), Qt::AlignLeft | Qt::AlignVCenter,
                     rotulo + u' ' + valor);
        m_pag.avancar(m_linha);
    }

    // A total line: label, pieces and kilograms, and an optional text after them.
    void totais(const QString &rotulo, const QString &pecas, const QString &quilos, const QString &depois,
                double recuoMm, bool negrito)
    {
        // Room comes first: a page turn moves the vertical position and the header sets its own
        // font, so both are read or set only afterwards.
        m_pag.reservar(m_linha);
        const QRect &a = m_pag.area();
        const int x = a.left() + m_pag.mm(recuoMm);
        m_p.setFont(negrito ? m_negrito : m_normal);
        const int y = m_pag.y();
        m_p.drawText(QRect(x, y, m_pag.mm(64), m_linha), Qt::AlignLeft | Qt::AlignVCenter, rotulo);
        // The amounts are placed from the area's left edge and not from the indent, so they line
        // up at every group level: pieces end at 94 mm and kilograms at 126 mm.
        m_p.drawText(QRect(a.left() + m_pag.mm(66), y, m_pag.mm(28), m_linha), Qt::AlignRight | Qt::AlignVCenter,
                     pecas);
        m_p.drawText(QRect(a.left() + m_pag.mm(96), y, m_pag.mm(30), m_linha), Qt::AlignRight | Qt::AlignVCenter,
                     quilos);
        if (!depois.isEmpty())
            m_p.drawText(QRect(a.left() + m_pag.mm(132), y, a.right() - a.left() - m_pag.mm(132), m_linha),
                         Qt::AlignLeft | Qt::AlignVCenter, depois);
        m_pag.avancar(m_linha);
    }

    // The weights of a detail row as one growing text, cut into lines at the pieces' ends.
    void textoCorrido(const QStringList &pedacos, double recuoMm)
    {
        // Set once for all lines. If a page turns between them, the page header ends with this
        // same font, so the text goes on unchanged.
        m_p.setFont(m_normal);
        const QFontMetrics fm(m_normal, m_p.device());
        const int x = m_pag.area().left() + m_pag.mm(recuoMm);
        const int largura = m_pag.area().right() - x;
        QString linha;
        int larguraLinha = 0;
        const auto escrever = [&] {
            m_pag.reservar(m_linha);
            m_p.drawText(QRect(x, m_pag.y(), largura, m_linha), Qt::AlignLeft | Qt::AlignVCenter, linha);
            m_pag.avancar(m_linha);
            linha.clear();
            larguraLinha = 0;
        };
        for (const QString &pedaco : pedacos) {
            const int w = fm.horizontalAdvance(pedaco);
            // With 100 dots available and pieces of 40, the third would reach 120, so the first
            // two are written and it starts a new line. The test for a non-empty line keeps a
            // single overlong piece from printing a blank line before it.
            if (larguraLinha > 0 && larguraLinha + w > largura)
                escrever();
            linha += pedaco;
            larguraLinha += w;
        }
        // Writes what the loop left over; an empty list draws nothing.
        if (!linha.isEmpty())
            escrever();
    }

    void separador()
    {
        m_pag.reservar(m_linha / 2);
        m_p.drawLine(m_pag.area().left(), m_pag.y(), m_pag.area().right(), m_pag.y());
        m_pag.avancar(m_linha / 3);
    }

private:
    Paginador &m_pag;
    QPainter &m_p;
    QFont m_normal;
    QFont m_negrito;
    int m_linha = 0;
};

// Two nulls are the same id, but a null is not 0, which the conversion alone would make of it.
// Comparing as numbers lets ids of different numeric types match.
bool mesmoId(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toDouble() == b.toDouble();
}

QString produtoTexto(const QString &codigo, const QString &descricao)
{
    return codigo + QStringLiteral(" - ") + descricao;
}

// Where a row stands among its neighbours: which groups it opens and which it closes.
struct Posicao
{
    // The levels nest: a species break is also a product break, and the end of a product also ends
    // its quality.
    bool novaEspecie, novoProduto, fimEspecie, fimProduto, fimQualidade;
};

// Serves both kinds of row and looks only at the direct neighbours, so a group whose rows are not
// adjacent would be opened and closed more than once.
template <typename Linha> Posicao posicao(const QList<Linha> &linhas, int i)
{
    const Linha &l = linhas.at(i);
    Posicao p{};
    p.novaEspecie = i == 0 || !mesmoId(linhas.at(i - 1).idEspecie, l.idEspecie);
    // A new species forces a new product even when the product number repeats: after species 1,
    // product 11, a row of species 2, product 11 opens both headers.
    p.novoProduto = p.novaEspecie || linhas.at(i - 1).sequencialProduto != l.sequencialProduto;
    p.fimEspecie = i + 1 == linhas.size() || !mesmoId(linhas.at(i + 1).idEspecie, l.idEspecie);
    // On the last row fimEspecie is already true, so the short circuit keeps at(i + 1) from
    // reading past the end.
    p.fimProduto = p.fimEspecie || linhas.at(i + 1).sequencialProduto != l.sequencialProduto;
    p.fimQualidade = p.fimProduto || !mesmoId(linhas.at(i + 1).idQualidade, l.idQualidade);
    return p;
}

void abrirGrupos(const GrupoRelatorioPesagem &g, const Posicao &p, Escritor &e)
{
    if (p.novaEspecie)
        e.cabecalhoGrupo(DesenhoRelatorioPesagem::tr("Espécie:"), g.especie, 0);
    if (p.novoProduto)
        e.cabecalhoGrupo(DesenhoRelatorioPesagem::tr("Produto:"), produtoTexto(g.codigoProduto, g.descricaoProduto), 4);
}

// Prints each row's weights and then closes the groups from the inside out: quality, product,
// species. Unlike the summary, it adds nothing up itself; the sums come ready from the report
// data.
void desenharAnalitico(const RelatorioPesagemDados &d, Escritor &e)
{
    const auto &linhas = d.linhasAnaliticas;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaAnaliticaPesagem &l = linhas.at(i);
        const Posicao pos = posicao(linhas, i);
        abrirGrupos(l, pos, e);

        // The detail: every weight of the row's species, product and quality.
        QStringList pedacos;
        pedacos.reserve(l.pesos.size());
        for (double peso : l.pesos)
            pedacos << u' ' + formatarRelatorio(peso, 3) + QStringLiteral(" -");
        e.textoCorrido(pedacos, 8);

        if (pos.fimQualidade && d.quebraQualidade)
            e.totais(DesenhoRelatorioPesagem::tr("Subtotal"), formatarRelatorio(l.pesos.size(), 2),
                     formatarRelatorio(l.subtotalPeso, 3),
                     DesenhoRelatorioPesagem::tr("Qualidade:") + u' ' + l.qualidade, 8, false);
        if (pos.fimProduto) {
            // The species is part of the key, in line with posicao, which treats the same product
            // number under another species as a separate group.
            const SomaPesagem s = d.somaDoProduto(l.idEspecie, l.sequencialProduto);
            e.totais(DesenhoRelatorioPesagem::tr("Total do Produto: "), formatarRelatorio(s.quantidade, 2),
                     formatarRelatorio(s.peso, 2),
                     DesenhoRelatorioPesagem::tr("Tara Média") + u' ' + formatarRelatorio(s.taraMedia, 3), 4, true);
        }
        if (pos.fimEspecie) {
            const SomaPesagem s = d.somaDaEspecie(l.idEspecie);
            e.totais(DesenhoRelatorioPesagem::tr("Total da Espécie: "), formatarRelatorio(s.quantidade, 2),
                     formatarRelatorio(s.peso, 2), {}, 0, true);
        }
    }
    e.separador();
    e.totais(DesenhoRelatorioPesagem::tr("Total Geral"), formatarRelatorio(d.somaTotal.quantidade, 2),
             formatarRelatorio(d.somaTotal.peso, 3), {}, 0, true);
}

// Adds up as it goes, each level feeding the next when it closes. Rows of 3 and 2 pieces give a
// product total of 5, which is added to the species before the product's counters return to zero.
void desenharSintetico(const RelatorioPesagemDados &d, Escritor &e)
{
    const auto &linhas = d.linhasSinteticas;
    double pecasProduto = 0, pesoProduto = 0, pecasEspecie = 0, pesoEspecie = 0, pecasTotal = 0, pesoTotal = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaSinteticaPesagem &l = linhas.at(i);
        const Posicao pos = posicao(linhas, i);
        abrirGrupos(l, pos, e);
        if (d.quebraQualidade)
            e.totais(DesenhoRelatorioPesagem::tr("Qualidade:") + u' ' + l.qualidade, formatarRelatorio(l.totalPecas, 0),
                     formatarRelatorio(l.totalPeso, 3), {}, 8, false);
        // Outside the quality test, so the totals are right even when the quality lines are not
        // printed.
        pecasProduto += l.totalPecas;
        pesoProduto += l.totalPeso;

        if (pos.fimProduto) {
            e.totais(DesenhoRelatorioPesagem::tr("Total Produto:"), formatarRelatorio(pecasProduto, 0),
                     formatarRelatorio(pesoProduto, 3), {}, 4, true);
            pecasEspecie += pecasProduto;
            pesoEspecie += pesoProduto;
            pecasProduto = pesoProduto = 0;
        }
        // The end of a species is always the end of a product too, so the block above has already
        // added the last product.
        if (pos.fimEspecie) {
            e.totais(DesenhoRelatorioPesagem::tr("Total Espécie:"), formatarRelatorio(pecasEspecie, 0),
                     formatarRelatorio(pesoEspecie, 3), {}, 0, true);
            pecasTotal += pecasEspecie;
            pesoTotal += pesoEspecie;
            pecasEspecie = pesoEspecie = 0;
        }
    }
    e.separador();
    e.totais(DesenhoRelatorioPesagem::tr("Total Geral:"), formatarRelatorio(pecasTotal, 0),
             formatarRelatorio(pesoTotal, 3), {}, 0, true);
}

} // namespace

DesenhoRelatorioPesagem::DesenhoRelatorioPesagem(RelatorioPesagemDados dados) : m_dados(std::move(dados)) {}

QString DesenhoRelatorioPesagem::titulo() const
{
    return m_dados.sintetico ? tr("Resumo de Pesagem para Desossa - Sintético")
                             : tr("Resumo de Pesagem para Desossa - Analítico");
}

// Paints the whole report in one run and then stores the page count, so m_paginas describes the
// latest finished drawing.
void DesenhoRelatorioPesagem::desenhar(QPagedPaintDevice &dispositivo)
{
    QPainter p;
    // Has to come before Escritor is built, since its font metrics need the device of an active
    // painter.
    if (!p.begin(&dispositivo))
        throw DbError(tr("Não foi possível imprimir: impressora indisponível."));
    Paginador pag(dispositivo, p);
    Escritor e(pag, p);
    // Taken once, so every page's footer carries the same time.
    pag.emissao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Decoded once for all pages; missing or unreadable data gives a null image, and the header
    // then leaves its place blank.
    const QImage logo = QImage::fromData(m_dados.logotipo);
    const CabecalhoRelatorioPesagem &c = m_dados.cabecalho;
    const QString tituloRelatorio = titulo();

    // Runs at the top of each page. It captures local variables by reference, which is sound
    // because the painting ends before this function returns.
    pag.cabecalho = [&] {
        const QRect &a = pag.area();
        const int y = pag.y();
        if (!logo.isNull())
            p.drawImage(QRect(a.left(), y, pag.mm(30), pag.mm(15)),
                        logo.scaled(pag.mm(30), pag.mm(15), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        p.setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
        p.drawText(QRect(a.left(), y, a.width(), pag.mm(8)), Qt::AlignCenter, tituloRelatorio);
        p.setFont(QFont(QStringLiteral("Arial"), 8));
        const int l1 = y + pag.mm(10), l2 = y + pag.mm(15), alt = pag.mm(5);
        const auto campo = [&](int x, int yy, const QString &rotulo, const QString &valor) {
            p.drawText(QRect(a.left() + pag.mm(x), yy, pag.mm(62), alt), Qt::AlignLeft | Qt::AlignVCenter,
                       rotulo + u' ' + valor);
        };
        campo(35, l1, tr("Ordem de Produção:"), QString::number(c.ordemProducao, 'f', 0));
        campo(95, l1, tr("Procedência:"), c.procedencia);
        campo(155, l1, tr("Data:"), c.data.toString(QStringLiteral("dd/MM/yyyy")));
        campo(35, l2, tr("Placa:"), c.placa);
        campo(95, l2, tr("Total Estimado:"), formatarRelatorio(c.quantidade, 3));
        campo(155, l2, tr("N. Certificado:"), c.numeroCertificado);
        const int fim = y + pag.mm(21);
        p.drawLine(a.left(), fim, a.right(), fim);
        // The closing line is at 21 mm and the content starts at 22 mm. Without this step the
        // first block would be drawn over the header.
        pag.avancar(pag.mm(22));
    };

    pag.comecar();
    if (m_dados.sintetico)
        desenharSintetico(m_dados, e);
    else
        desenharAnalitico(m_dados, e);
    // The last footer must be drawn while the painter is still active, hence before p.end().
    pag.terminar();
    m_paginas = pag.paginas();
    p.end();
}
