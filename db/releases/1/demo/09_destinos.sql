-- Demo slaughter destinations and the labels they print, materials with their box labels,
-- and the reasons for second copies.
--
-- Every deboning weighing prints the destination's label (layout 4) and, on the deboning line,
-- the line's entry label (layout 1). Table 6 makes hamburgers for an export sales order to the
-- European Union; every other table serves the domestic market.

INSERT INTO vordo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, tipo, sql)
VALUES (4, 'ETIQUETA DESTINO DO ABATE', 1, 0, 'ZPL',
'SELECT CAST(:DATA_PRODUCAO AS date) AS data_producao,
       CAST(:DATA_ABATE AS date) AS data_abate,
       CAST(:LOTE AS varchar) AS lote,
       CAST(:DIA AS varchar) AS dia');

INSERT INTO vordo_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao, fixo)
VALUES (41, 4, 1, 'início', 0),
       (42, 4, 2, 'produção', 0),
       (43, 4, 3, 'abate', 0),
       (44, 4, 4, 'fim', 0);

INSERT INTO vordo_ven.layout_exp_campo
       (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, formato, tamanho, conteudo)
VALUES (41, 41, 1, 'início',        'C', NULL, NULL, '^XA^CI27^PW812^LL203'),
       (42, 42, 1, 'posição',       'C', NULL, NULL, '^FO30,30^A0N,36,36^FDProdução: '),
       (43, 42, 2, 'data',          'V', 'DD/MM/YYYY', NULL, 'DATA_PRODUCAO'),
       (44, 42, 3, 'fim de campo',  'C', NULL, NULL, '^FS'),
       (45, 43, 1, 'posição',       'C', NULL, NULL, '^FO30,90^A0N,30,30^FDAbate: '),
       (46, 43, 2, 'data de abate', 'V', 'DD/MM/YYYY', NULL, 'DATA_ABATE'),
       (47, 43, 3, 'lote',          'C', NULL, NULL, '  Lote: '),
       (48, 43, 4, 'lote',          'V', NULL, NULL, 'LOTE'),
       (49, 43, 5, 'dia',           'C', NULL, NULL, '  Dia: '),
       (50, 43, 6, 'dia',           'V', NULL, NULL, 'DIA'),
       (51, 43, 7, 'fim de campo',  'C', NULL, NULL, '^FS'),
       (52, 44, 1, 'fim',           'C', NULL, NULL, '^XZ');

INSERT INTO vordo_pec.destino_abate
       (id_destino_abate, descricao, sigla, tipo_destino, mercado_interno, data_abate, ph, tempo_maturacao,
        quantidade_tempo, imprime_etiqueta, layout_etiqueta, modelo_rastreabilidade, exigencia_cronologia,
        mes_minimo_cronologia, mes_maximo_cronologia, minimo_ph, limite_ph, minimo_ph_maturado, limite_ph_maturado)
VALUES (1, 'MERCADO INTERNO', 'MI', 'D', 1, 0, 0, 0, 0, 1, 4, 'B', 0, NULL, NULL, NULL, NULL, NULL, NULL),
       (2, 'UNIÃO EUROPEIA', 'UE', 'E', 0, 1, 1, 1, 24, 1, 4, 'S', 1, 0, 30, 5.40, 5.80, 5.40, 6.00);

INSERT INTO vordo_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate, descricao)
VALUES (5001, 1, 2, 'EXPORTAÇÃO HAMBÚRGUER - UE');

-- The deboning tables plan trimmings for the domestic market.
INSERT INTO vordo_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, quantidade)
VALUES (1, 5, 900.000), (2, 5, 900.000), (3, 5, 400.000), (4, 5, 300.000), (5, 5, 900.000);

-- The deboning line prints its entry label after each weighing.
UPDATE vordo_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1 WHERE id_linha_producao = 1;

-- Materials of the products; the raw materials of deboning are boxed with the box label.
INSERT INTO vordo_mat.material (codigo_material, descricao, id_layout_exp)
SELECT DISTINCT ON (p.codigo_material) p.codigo_material, p.descricao,
       CASE WHEN p.codigo_material BETWEEN 1001 AND 1006 THEN 3 END
  FROM vordo_ven.produto p
 WHERE p.codigo_material IS NOT NULL
 ORDER BY p.codigo_material, p.sequencial_produto;

INSERT INTO vordo_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao)
VALUES (1, 'ETIQUETA DANIFICADA'),
       (2, 'ETIQUETA ILEGÍVEL'),
       (3, 'REEMBALAGEM');

-- The shift supervisor may print second copies of box labels.
UPDATE vordo_rh.funcionario SET permite_impressao_2_via = 1 WHERE username = 'SUPERVISOR';
