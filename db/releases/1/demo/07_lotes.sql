-- Boxes in stock waiting for deboning, each with its printed box label: forequarters (lots
-- 500 to 504) and hindquarters (505 to 509) of yesterday's slaughter. Lot 510 was already
-- weighed (consumed) and lot 511 was shipped.
INSERT INTO vordo_pcp.lote_entrada
       (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso, quantidade,
        tipo_embalagem, codigo_almoxarifado, origem, data_etiqueta, liberado, cancelado, expedido,
        data_cancelamento, usuario_cancelamento)
SELECT 500 + i, CASE WHEN i < 5 OR i = 10 THEN 1 ELSE 2 END, to_char(10500 + i, 'FM00000000'),
       current_date - 1, 20 + i * 0.5, 1, 1, NULL, 'P', current_date - 1 + time '14:00', 1,
       CASE WHEN i = 10 THEN 1 ELSE 0 END, CASE WHEN i = 11 THEN 1 ELSE 0 END,
       CASE WHEN i = 10 THEN current_date - 1 END, CASE WHEN i = 10 THEN 'OPERADOR' END
  FROM generate_series(0, 11) AS i;
SELECT setval('vordo_pcp.sq_lote_entrada', greatest(1000, (SELECT max(id_lote_entrada) FROM vordo_pcp.lote_entrada)));
SELECT setval('vordo_pcp.sq_numero_caixa', 20000);

-- The packages of the quarters and the products deboning quarters automatically.
INSERT INTO vordo_ven.embalagem (id_embalagem, descricao, peso)
VALUES (1, 'CAIXA PAPELÃO 30KG', 0.850);
UPDATE vordo_ven.produto SET id_embalagem = 1, embalagem_individual = 0.050, embalagem_coletiva = 0.850
 WHERE sequencial_produto IN (1, 2);
INSERT INTO vordo_pcp.regra_quarteio_automatico (sequencial_produto) VALUES (2);
